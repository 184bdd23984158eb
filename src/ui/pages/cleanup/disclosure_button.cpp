/*
 * Draws a 16-pixel chevron turned by a QVariantAnimation value from 0 (pointing right) to 1
 * (pointing down). Qt calls nextCheckState on a click, which animates from wherever the turn
 * stands. It calls checkStateSet when setChecked runs, which stops the turn and snaps both of its
 * ends to the new state. paintEvent uses the animation value only while it runs, and otherwise the
 * checked state.
 */
#include "ui/pages/cleanup/disclosure_button.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"

namespace {
constexpr int kSide = 16;
constexpr int kTurnMs = 180;
}

DisclosureButton::DisclosureButton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Rows start and end with it: its ring keeps inside its own square, where it is never cut off.
    FocusRing::attach(this, [](const QWidget* control) { return FocusRing::within(FocusRing::capsule(control)); });
    setFixedSize(kSide, kSide);
    turn_.setDuration(kTurnMs);
    turn_.setEasingCurve(Easing::easeInOut());
    // Both ends start at 0 to match the unchecked, closed state.
    turn_.setStartValue(0.0);
    turn_.setEndValue(0.0);
    // Each step only repaints; paintEvent reads the angle itself.
    connect(&turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

QSize DisclosureButton::sizeHint() const { return {kSide, kSide}; }

void DisclosureButton::checkStateSet() {
    // A change made in code jumps; a click turns (nextCheckState).
    turn_.stop();
    turn_.setStartValue(isChecked() ? 1.0 : 0.0);
    turn_.setEndValue(isChecked() ? 1.0 : 0.0);
    update();
}

void DisclosureButton::nextCheckState() {
    // Read before setChecked, because setChecked calls checkStateSet, which stops and resets the
    // animation. A turn reversed at 0.4 so goes from 0.4 back to 0, not from 1.
    const qreal from = turn_.currentValue().toReal();
    setChecked(!isChecked());
    turn_.stop();
    turn_.setStartValue(from);
    turn_.setEndValue(isChecked() ? 1.0 : 0.0);
    turn_.start();
}

void DisclosureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A stopped or finished turn is never trusted, so the chevron always rests fully right or
    // fully down.
    const qreal t = turn_.state() == QAbstractAnimation::Running ? turn_.currentValue().toReal()
                                                                  : (isChecked() ? 1.0 : 0.0);
    painter.translate(width() / 2.0, height() / 2.0);
    // The rotation is about the widget's centre: t = 0.5 gives 45°.
    painter.rotate(90 * t);
    QPainterPath chevron;
    chevron.moveTo(-1.75, -4);
    chevron.lineTo(2.25, 0);
    chevron.lineTo(-1.75, 4);
    // The chevron is white while pressed or keyboard-focused, and dim otherwise.
    QPen pen(isDown() || FocusRing::hasKeyboardFocus(this) ? QColor(Qt::white) : SystemColor::secondaryLabel(), 1.6);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawPath(chevron);
}
