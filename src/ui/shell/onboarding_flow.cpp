/*
 * Advances welcome, disk access, done on each primary press, with Later jumping straight to done;
 * access, once probed true, stays true.
 */
#include "ui/shell/onboarding_flow.h"

QString OnboardingFlow::primaryTitle() const {
    return step_ == done ? QStringLiteral("Commencer") : QStringLiteral("Continuer");
}

OnboardingFlow::Effect OnboardingFlow::pressPrimary() {
    if (step_ == done) return Effect::Close;
    step_ = Step(step_ + 1);
    return Effect::Advanced;
}

void OnboardingFlow::pressLater() { step_ = done; }

bool OnboardingFlow::poll(const std::function<bool()>& probe) {
    if (step_ != diskAccess || hasAccess_) return false;
    hasAccess_ = probe();
    return hasAccess_;
}
