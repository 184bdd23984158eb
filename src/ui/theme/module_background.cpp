#include "ui/theme/module_background.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "ui/theme/easing.h"
#include "ui/theme/palette.h"

namespace {
void paintGlow(QPainter& painter, const QRectF& rect, QPointF unitCentre, const QColor& accent, qreal opacity,
               qreal endRadius) {
    const QPointF centre(rect.left() + rect.width() * unitCentre.x(), rect.top() + rect.height() * unitCentre.y());
    // From radius 10 to the end radius; inside radius 10 the start colour holds.
    constexpr qreal startRadius = 10;
    QRadialGradient glow(centre, endRadius);
    glow.setColorAt(0, Palette::withOpacity(accent, opacity));
    glow.setColorAt(startRadius / endRadius, Palette::withOpacity(accent, opacity));
    glow.setColorAt(1, Palette::withOpacity(accent, 0));
    painter.fillRect(rect, glow);
}
}

ModuleBackground::ModuleBackground(Module module, QWidget* parent)
    : QWidget(parent), module_(module), previous_(module) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    fade_.setDuration(450);
    fade_.setEasingCurve(Easing::easeInOut());
    fade_.setStartValue(0.0);
    fade_.setEndValue(1.0);
    connect(&fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        progress_ = v.toReal();
        update();
    });
}

void ModuleBackground::setModule(Module module, bool animated) {
    if (module == module_) return;
    fade_.stop();
    // A change during a fade starts from the module that was arriving.
    previous_ = module_;
    module_ = module;
    if (!animated || !isVisible()) {
        previous_ = module;
        progress_ = 1;
        update();
        return;
    }
    progress_ = 0;
    fade_.start();
}

void ModuleBackground::paintLayers(QPainter& painter, const QRectF& rect, Module module) {
    QLinearGradient base(rect.topLeft(), rect.bottomRight());
    base.setColorAt(0, module.deep());
    base.setColorAt(1, Palette::ink());
    painter.fillRect(rect, base);
    paintGlow(painter, rect, QPointF(0.75, 0), module.accent(), 0.35, 520);
    paintGlow(painter, rect, QPointF(0.1, 1), module.accent(), 0.12, 420);
}

void ModuleBackground::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF area = rect();
    if (progress_ < 1) {
        paintLayers(painter, area, previous_);
        painter.setOpacity(progress_);
        paintLayers(painter, area, module_);
        return;
    }
    // Animations over the backdrop repaint small parts of it many times: the gradients are
    // drawn once per size and module and copied from then on.
    painter.drawPixmap(0, 0, still_.of(*this, module_.value(), [this](QPainter& p) { paintLayers(p, rect(), module_); }));
}
