#include "ui/pages/smartscan/screen_transition.h"

#include <algorithm>

#include "ui/theme/soft_shadow_effect.h"

ScreenTransition::ScreenTransition(QWidget* leaving, qreal leavingScale, QWidget* arriving, qreal arrivingScale,
                                   Motion motion, QObject* parent)
    : QObject(parent), leaving_(leaving), arriving_(arriving), leavingScale_(leavingScale),
      arrivingScale_(arrivingScale), motion_(motion) {
    animation_.setDuration(std::max(1, motion_.durationMs));
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        progress_ = motion_.at(value.toReal());
        if (leaving_) leaving_->update();
        if (arriving_) arriving_->update();
    });
    connect(&animation_, &QVariantAnimation::finished, this, &ScreenTransition::finish);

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

void ScreenTransition::start() { animation_.start(); }

void ScreenTransition::finish() {
    settle();
    deleteLater();
}

void ScreenTransition::settle() {
    if (done_) return;
    done_ = true;
    animation_.stop();
    if (leaving_) {
        leaving_->hide();
        leaving_->setGraphicsEffect(nullptr);
        leaving_->deleteLater();
    }
    if (arriving_) arriving_->setGraphicsEffect(nullptr);
}
