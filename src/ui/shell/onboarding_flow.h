#pragma once
// The steps of the first-run sheet, apart from its widgets: welcome, disk access, done.
#include <QString>
#include <functional>

class OnboardingFlow {
public:
    enum Step { welcome = 0, diskAccess = 1, done = 2 };
    // What the primary button asks of the sheet.
    enum class Effect {
        Advanced,  // moved to the next step: the onboarding now counts as seen ("didOnboard")
        Close,     // the last step: the sheet goes away
    };

    explicit OnboardingFlow(bool hasAccess) : hasAccess_(hasAccess) {}

    Step step() const { return step_; }
    bool hasAccess() const { return hasAccess_; }

    // "Plus tard" is offered only while waiting for an access that is still missing.
    bool showsLater() const { return step_ == diskAccess && !hasAccess_; }
    // "Commencer" on the last step, "Continuer" before it.
    QString primaryTitle() const;

    Effect pressPrimary();
    void pressLater();
    // One tick of the access poll: probes only on the disk-access step while access is missing,
    // and never takes a granted access back. Returns whether `hasAccess` changed.
    bool poll(const std::function<bool()>& probe);

private:
    Step step_ = welcome;
    bool hasAccess_;
};

namespace OnboardingRule {
// Whether the main window presents the sheet when it comes on screen: not once it has been seen,
// and never in screenshot mode (TESSORA_SNAPSHOT set, whatever its value).
inline bool shouldPresent(bool didOnboard, bool screenshotMode) { return !didOnboard && !screenshotMode; }
}
