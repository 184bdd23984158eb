/*
 * Paints a push button by hand over QPushButton's click handling. It draws a rounded translucent
 * white box whose fill follows the pressed, hovered and enabled states. An accent ring shows only
 * for keyboard focus, and ButtonLabel draws the label. setLarge changes both the size hint and the
 * corner radius, so it calls updateGeometry for layouts and update for painting.
 */
#include "ui/components/standard_button.h"

#include <QEnterEvent>
#include <QPainter>
#include <QtMath>

#include "ui/theme/button_label.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

StandardButton::StandardButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    setFont(Fonts::body());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A fixed policy makes layouts keep exactly the sizeHint.
    setAttribute(Qt::WA_Hover);
}

void StandardButton::setLarge(bool large) {
    large_ = large;
    updateGeometry();
    update();
}

QSize StandardButton::sizeHint() const {
    // The label's width is rounded up, then padding is added on each side. A 40.3-pixel label
    // gives 61 by 24 at the normal size and 73 by 30 when large.
    const int padding = large_ ? 16 : 10;
    return {qCeil(ButtonLabel::size(this, font()).width()) + 2 * padding, large_ ? 30 : 24};
}

void StandardButton::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void StandardButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void StandardButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    // Pressed wins over hover, and hover brightens only an enabled button: a disabled button under
    // the pointer stays at 0.16.
    const qreal fill = isDown() ? 0.3 : hover_ && isEnabled() ? 0.22 : 0.16;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = large_ ? 7 : 6;
    Shapes::fillAndStrokeInside(p, box, radius, Palette::withOpacity(Qt::white, fill),
                                Palette::withOpacity(Qt::white, 0.1));
    if (FocusRing::hasKeyboardFocus(this)) Shapes::strokeInside(p, box, radius, Palette::withOpacity(SystemColor::accent(), 0.7), 2);
    ButtonLabel::paint(p, rect(), this, font(), Palette::withOpacity(Qt::white, 0.92));
}
