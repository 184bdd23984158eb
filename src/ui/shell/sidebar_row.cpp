/*
 * Draws one sidebar row and turns pointer and key input into signals; the row never selects
 * itself. The highlight's opacity blends a hover fill and a selected fill by the animation's
 * value, so a running fade and a hover change combine without restarting anything. The selection
 * changes only through setSelected, which restyles the title and, when animated, fades from
 * wherever the highlight stands.
 */
#include "ui/shell/sidebar_row.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/icon_badge.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
// White opacities for a fully selected row and for a hovered, unselected one.
constexpr qreal selectedFill = 0.13;
constexpr qreal hoverFill = 0.06;
constexpr qreal cornerRadius = 10;
}

SidebarRow::SidebarRow(Module module, QWidget* parent) : QWidget(parent), module_(module) {
    setAttribute(Qt::WA_Hover);
    setAccessibleName(module.title());
    FocusRing::attach(this, [](const QWidget* row) { return FocusRing::Outline{QRectF(row->rect()), cornerRadius}; });
    setFocusPolicy(Qt::NoFocus);  // the sidebar makes its selected row a stop
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(11);
    line->addWidget(new IconBadge(module.icon(), module.accent(), 26, this));
    title_ = new QLabel(module.title(), this);
    line->addWidget(title_, 1);
    styleTitle();

    selection_.setDuration(250);
    selection_.setEasingCurve(Easing::easeInOut());
    selection_.setStartValue(0.0);
    // Start and end are both 0, so the animation means unselected until the first setSelected.
    selection_.setEndValue(0.0);
    connect(&selection_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void SidebarRow::setSelected(bool selected, bool animated) {
    // Repeating the current state returns early, so a running fade is not restarted.
    if (selected == selected_) return;
    selected_ = selected;
    styleTitle();
    // A reversed fade starts from its current value. For example, deselecting at 0.6 fades from
    // 0.6 to 0 instead of jumping to 1. Without animation, start and end are both the target, and
    // the animation never runs.
    const qreal from = selection_.state() == QAbstractAnimation::Running ? selection_.currentValue().toReal()
                                                                         : (selected ? 0.0 : 1.0);
    selection_.stop();
    selection_.setStartValue(animated ? from : (selected ? 1.0 : 0.0));
    selection_.setEndValue(selected ? 1.0 : 0.0);
    if (animated) selection_.start();
    update();
}

// Blends from the rest fill (hover or nothing) to the selected fill. For example, hovered and
// halfway selected gives 0.06 + (0.13 − 0.06) × 0.5 = 0.095.
qreal SidebarRow::highlightOpacity() const {
    const qreal share = selection_.state() == QAbstractAnimation::Running ? selection_.currentValue().toReal()
                                                                          : (selected_ ? 1.0 : 0.0);
    const qreal rest = hover_ ? hoverFill : 0.0;
    return rest + (selectedFill - rest) * share;
}

void SidebarRow::styleTitle() {
    title_->setFont(Fonts::system(13.5, selected_ ? QFont::DemiBold : QFont::Normal));
    QPalette colours = title_->palette();
    colours.setColor(QPalette::WindowText, selected_ ? QColor(Qt::white) : Palette::withOpacity(Qt::white, 0.82));
    title_->setPalette(colours);
}

void SidebarRow::paintEvent(QPaintEvent*) {
    const qreal opacity = highlightOpacity();
    // With nothing to show, no painter is made at all.
    if (opacity <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::withOpacity(Qt::white, opacity));
    p.drawPath(Shapes::continuousRect(QRectF(rect()), cornerRadius));
}

void SidebarRow::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QWidget::enterEvent(event);
}

void SidebarRow::leaveEvent(QEvent* event) {
    hover_ = false;
    // Leaving cancels a press, so pressing, dragging out and releasing back inside is not a tap.
    pressed_ = false;
    update();
    QWidget::leaveEvent(event);
}

void SidebarRow::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void SidebarRow::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs the left button both pressed and released on this row, with the release inside
    // the row.
    const bool tap = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (tap) emit chosen(module_);
    event->accept();
}

void SidebarRow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        emit stepRequested(-1);
        break;
    case Qt::Key_Down:
        emit stepRequested(1);
        break;
    case Qt::Key_Home:
        emit endRequested(false);
        break;
    case Qt::Key_End:
        emit endRequested(true);
        break;
    default:
        // Other keys go to QWidget's handler, which ignores them so they travel on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}
