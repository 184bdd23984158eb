/*
 * A checkable button drawn as a capsule track and a round knob, whose position and track tint both
 * follow one animated value running from 0 (off) to 1 (on). A click goes through nextCheckState,
 * which slides the knob from wherever it currently is. Any other change of the checked state
 * reaches checkStateSet, which stops the animation and sets both ends to the new state, so the
 * knob jumps. paintEvent reads the animation's value while it runs and the checked state
 * otherwise.
 */
#include "ui/components/toggle_switch.h"

#include <QPainter>
#include <QSignalBlocker>

#include "ui/theme/easing.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
constexpr int trackWidth = 38;
constexpr int trackHeight = 22;
constexpr int knobInset = 2;

QRectF trackOf(const QWidget* toggle) {
    // The track sits at the left edge, centred vertically. The half-pixel offset and the
    // one-pixel-smaller size put a one-pixel stroke on pixel centres. For example, a widget 30
    // high gives top = (30 − 22) / 2 + 0.5 = 4.5 and a 37 × 21 track.
    return {0.5, (toggle->height() - trackHeight) / 2.0 + 0.5, trackWidth - 1, trackHeight - 1};
}
}

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // Ringed around its track, not its whole frame.
    FocusRing::attach(this, [](const QWidget* control) {
        const QRectF track = trackOf(control);
        return FocusRing::Outline{track, track.height() / 2};
    });
    knob_.setDuration(150);
    knob_.setEasingCurve(Easing::easeInOut());
    // Both ends start at 0, so the value reads "off" until a state is set.
    knob_.setStartValue(0.0);
    knob_.setEndValue(0.0);
    // Each animation frame schedules a repaint, which is what makes the knob move.
    connect(&knob_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

void ToggleSwitch::showState(bool on) {
    // Blocks every signal of this widget for this scope. checkStateSet still runs, so the knob
    // jumps to the shown state.
    const QSignalBlocker quiet(this);
    setChecked(on);
}

QSize ToggleSwitch::sizeHint() const { return {trackWidth, trackHeight}; }

// Anywhere in the widget counts as a hit, including the area beside or around the track.
bool ToggleSwitch::hitButton(const QPoint& pos) const { return rect().contains(pos); }

void ToggleSwitch::checkStateSet() {
    // A change made in code jumps; a click slides (nextCheckState).
    knob_.stop();
    knob_.setStartValue(isChecked() ? 1.0 : 0.0);
    knob_.setEndValue(isChecked() ? 1.0 : 0.0);
    update();
}

void ToggleSwitch::nextCheckState() {
    // Read before the state flips, so a click mid-slide reverses from the knob's current spot.
    const qreal from = knob_.currentValue().toReal();
    setChecked(!isChecked());
    knob_.stop();
    knob_.setStartValue(from);
    knob_.setEndValue(isChecked() ? 1.0 : 0.0);
    knob_.start();
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled switch fades as a whole: track, knob and shadow.
    if (!isEnabled()) p.setOpacity(0.4);

    const QRectF track = trackOf(this);
    const qreal t = knob_.state() == QAbstractAnimation::Running ? knob_.currentValue().toReal()
                                                                  : (isChecked() ? 1.0 : 0.0);
    const QColor off = Palette::withOpacity(Qt::white, 0.16);
    const QColor on = palette().color(QPalette::Highlight);
    QColor fill;
    // Each channel, alpha included, is blended linearly, so at t = 0.5 the fill lies halfway
    // between the faint white and the highlight.
    fill.setRgbF(off.redF() + (on.redF() - off.redF()) * t, off.greenF() + (on.greenF() - off.greenF()) * t,
                 off.blueF() + (on.blueF() - off.blueF()) * t, off.alphaF() + (on.alphaF() - off.alphaF()) * t);
    Shapes::fillAndStrokeInside(p, track, track.height() / 2, fill, Palette::withOpacity(Qt::white, 0.1));

    const qreal side = track.height() - 2 * knobInset;
    // With a 37 × 21 track the knob side is 17 and its travel is 37 − 17 − 4 = 16. So its left
    // edge runs from 2.5 at t = 0 to 18.5 at t = 1.
    const qreal left = track.left() + knobInset + (track.width() - side - 2 * knobInset) * t;
    const QRectF knob(left, track.top() + knobInset, side, side);
    p.setPen(Qt::NoPen);
    // A translucent black disc drawn 0.75 px lower than the white knob shows as a soft shadow
    // under it.
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawEllipse(knob.translated(0, 0.75));
    p.setBrush(Qt::white);
    p.drawEllipse(knob);
}
