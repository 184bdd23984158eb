/*
 * Draws a fixed-size square badge: a diagonally shaded continuous-corner square with a white
 * symbol, plus a soft shadow effect. A badge either keeps its own symbol and colour, or, when made
 * by forModule, reads both from the module it belongs to. Such a badge repaints when that module
 * or its parent changes, and setting either the symbol or the colour by hand stops the following.
 */
#include "ui/theme/icon_badge.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/soft_shadow_effect.h"
#include "ui/theme/symbols.h"

IconBadge::IconBadge(QString symbol, QColor color, qreal size, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(std::move(color)), size_(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    // The widget takes the whole pixel above the size, so 22.5 gives 23×23, while painting uses
    // the exact size.
    const int side = qCeil(size);
    setFixedSize(side, side);
    // The callback reads color() on every call, so a module-following badge's shadow changes
    // colour along with it.
    setGraphicsEffect(new SoftShadowEffect(
        [this] {
            SoftShadow look;
            look.color = Palette::withOpacity(this->color(), 0.4);
            look.radius = 4;
            look.offset = QPointF(0, 2);
            return look;
        },
        4, QPointF(0, 2), this));
}

IconBadge* IconBadge::forModule(qreal size, QWidget* parent) {
    // The empty symbol and invalid colour are never read while followsModule_ is set.
    auto* badge = new IconBadge(QString(), QColor(), size, parent);
    badge->followsModule_ = true;
    return badge;
}

QString IconBadge::symbol() const { return followsModule_ ? Theme::moduleOf(this).icon() : symbol_; }
QColor IconBadge::color() const { return followsModule_ ? Theme::moduleOf(this).accent() : color_; }

void IconBadge::setSymbol(const QString& symbol) {
    followsModule_ = false;
    symbol_ = symbol;
    update();
}

void IconBadge::setColor(const QColor& color) {
    followsModule_ = false;
    color_ = color;
    update();
}

QSize IconBadge::sizeHint() const { return QSize(qCeil(size_), qCeil(size_)); }

bool IconBadge::event(QEvent* event) {
    // A new parent may put the badge under another module, so it repaints just as it does for a
    // module change.
    if (event->type() == Theme::moduleChangeEvent() || event->type() == QEvent::ParentChange) update();
    return QWidget::event(event);
}

void IconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size_, size_);
    const QColor c = color();
    QLinearGradient shade(box.topLeft(), box.bottomRight());
    shade.setColorAt(0, c);
    shade.setColorAt(1, Palette::withOpacity(c, 0.7));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    // Corners are 28% of the side and the symbol is half the side, so a 40 px badge gets 11.2 px
    // corners and a 20 px symbol.
    painter.drawPath(Shapes::continuousRect(box, size_ * 0.28));
    Symbols::paint(painter, box, symbol(), Qt::white, size_ * 0.5, QFont::DemiBold);
}
