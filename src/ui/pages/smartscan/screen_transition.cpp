/*
 * Drives one cross-fade between two screens. The constructor gives each screen a soft-shadow
 * effect whose lambda reads progress_ on every paint. start() stamps the clock and asks for
 * frames; each frame works out progress from elapsed time and repaints both widgets. settle() runs
 * once, removing the effects and deleting the leaving screen. QPointer lets a screen deleted
 * elsewhere be skipped.
 */
#include "ui/pages/smartscan/screen_transition.h"

#include <algorithm>

#include "ui/theme/soft_shadow_effect.h"

namespace {
// Only the pace of frame requests; progress comes from the clock, so a late frame jumps ahead
// rather than slowing the transition.
constexpr std::chrono::milliseconds frame {16};
}

ScreenTransition::ScreenTransition(QWidget* leaving, qreal leavingScale, QWidget* arriving, qreal arrivingScale,
                                   Motion motion, Scheduler& clock, QObject* parent)
    : QObject(parent), leaving_(leaving), arriving_(arriving), leavingScale_(leavingScale),
      arrivingScale_(arrivingScale), motion_(motion), clock_(clock) {
    if (leaving_) {
        leaving_->setAttribute(Qt::WA_TransparentForMouseEvents);
        leaving_->setGraphicsEffect(new SoftShadowEffect(
            [this] {
                SoftShadow look;
                look.opacity = std::clamp(1 - progress_, 0.0, 1.0);
                look.scale = 1 + (leavingScale_ - 1) * progress_;
                return look;
            },
            0, QPointF()));
    }
    if (arriving_) {
        // Raised so the arriving screen paints over the leaving one while both show.
        arriving_->raise();
        arriving_->setGraphicsEffect(new SoftShadowEffect(
            [this] {
                SoftShadow look;
                look.opacity = std::clamp(progress_, 0.0, 1.0);
                look.scale = arrivingScale_ + (1 - arrivingScale_) * progress_;
                return look;
            },
            0, QPointF()));
    }
}

// The effects read this object, so they never outlive it.
ScreenTransition::~ScreenTransition() { settle(); }

void ScreenTransition::start() {
    started_ = clock_.now();
    scheduleFrame();
}

void ScreenTransition::scheduleFrame() {
    clock_.after(this, frame, [this] {
        if (done_) return;
        const std::chrono::milliseconds elapsed = clock_.now() - started_;
        // At least 1 ms, so a zero or negative durationMs ends at the first frame instead of
        // dividing by zero.
        const std::chrono::milliseconds duration {std::max(1, motion_.durationMs)};
        if (elapsed >= duration) return finish();
        progress_ = motion_.at(qreal(elapsed.count()) / qreal(duration.count()));
        if (leaving_) leaving_->update();
        if (arriving_) arriving_->update();
        scheduleFrame();
    });
}

void ScreenTransition::finish() {
    settle();
    deleteLater();
}

void ScreenTransition::settle() {
    // Makes the destructor a no-op after finish().
    if (done_) return;
    done_ = true;
    if (leaving_) {
        leaving_->hide();
        leaving_->setGraphicsEffect(nullptr);
        leaving_->deleteLater();
    }
    if (arriving_) arriving_->setGraphicsEffect(nullptr);
}
