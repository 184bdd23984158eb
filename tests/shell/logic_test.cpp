/*
 * Tests the shell's pure rules with no widgets. Routing turns a notification object into a Module.
 * QuitRule decides whether closing the last window ends the app. OnboardingRule decides whether
 * the sheet is due. OnboardingFlow steps from welcome through disk access to done, and polls a
 * probe for access while it waits.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QVariant>

#include "ui/shell/onboarding_flow.h"
#include "ui/shell/quit_rule.h"
#include "ui/shell/routing.h"

TEST(Routing, OnlyAnExactRawValueStringNamesAModule) {
    struct Case { QVariant object; std::optional<Module> module; };
    // Only a QString exactly equal to a raw value is accepted. Case changes, a trailing space, an
    // empty string, a null variant, an int and even a QByteArray holding the same bytes all give
    // nullopt.
    const Case cases[] = {
        {QStringLiteral("cleanup"), Module::cleanup},
        {QStringLiteral("duplicates"), Module::duplicates},
        {QStringLiteral("performance"), Module::performance},
        {QStringLiteral("Cleanup"), std::nullopt},
        {QStringLiteral("cleanup "), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QVariant(), std::nullopt},
        {QVariant(1), std::nullopt},
        {QVariant(QByteArray("cleanup")), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Routing::moduleFromObject(c.object), c.module) << c.object.toString().toStdString();
    // Every module's own raw value must round-trip back to that module.
    for (Module m : Module::allCases()) EXPECT_EQ(Routing::moduleFromObject(m.rawValue()), m);
}

TEST(QuitRule, OnlyAStoredFalseOrAMissingTrayQuits) {
    // The app quits when there is no tray, or when show is false and stored is true. A false show
    // that was never stored keeps the app running.
    struct Case { bool tray, show, stored, quits; };
    const Case cases[] = {
        {true, true, false, false},   // first run: nothing stored, the extra is shown
        {true, true, true, false},    // turned on again
        {true, false, true, true},    // turned off by the user
        {true, false, false, false},  // not stored: keeps running
        {false, true, false, true},   // no tray: no extra to live in
        {false, true, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuitRule::quitsAfterLastWindowClosed(c.tray, c.show, c.stored), c.quits)
            << c.tray << c.show << c.stored;
}

TEST(OnboardingRule, PresentsOnlyUnseenAndOutsideScreenshotMode) {
    // Only the false/false pair presents the sheet. Either flag alone is enough to hold it back.
    EXPECT_TRUE(OnboardingRule::shouldPresent(false, false));
    EXPECT_FALSE(OnboardingRule::shouldPresent(true, false));
    EXPECT_FALSE(OnboardingRule::shouldPresent(false, true));
    EXPECT_FALSE(OnboardingRule::shouldPresent(true, true));
}

TEST(OnboardingFlow, PrimaryButtonWalksTheStepsThenCloses) {
    // Both access values walk the same three steps. Access only decides whether "Plus tard" is
    // offered on the disk access step.
    for (bool access : {false, true}) {
        OnboardingFlow flow(access);
        EXPECT_EQ(flow.step(), OnboardingFlow::welcome);
        EXPECT_EQ(flow.primaryTitle(), "Continuer");
        EXPECT_FALSE(flow.showsLater());
        EXPECT_EQ(flow.pressPrimary(), OnboardingFlow::Effect::Advanced);
        EXPECT_EQ(flow.step(), OnboardingFlow::diskAccess);
        EXPECT_EQ(flow.showsLater(), !access);
        EXPECT_EQ(flow.primaryTitle(), "Continuer");
        EXPECT_EQ(flow.pressPrimary(), OnboardingFlow::Effect::Advanced);
        EXPECT_EQ(flow.step(), OnboardingFlow::done);
        EXPECT_EQ(flow.primaryTitle(), "Commencer");
        EXPECT_FALSE(flow.showsLater());
        // On done the primary button reports Close and the step does not move past done.
        EXPECT_EQ(flow.pressPrimary(), OnboardingFlow::Effect::Close);
        EXPECT_EQ(flow.step(), OnboardingFlow::done);
    }
}

TEST(OnboardingFlow, LaterSkipsToDone) {
    OnboardingFlow flow(false);
    // Pressing Later from the disk access step jumps straight to done without granting access.
    flow.pressPrimary();
    flow.pressLater();
    EXPECT_EQ(flow.step(), OnboardingFlow::done);
    EXPECT_FALSE(flow.hasAccess());
}

TEST(OnboardingFlow, PollProbesOnlyWhileWaitingOnTheAccessStep) {
    int probes = 0;
    bool granted = true;
    // The probe counts its calls, so the test can see whether poll consulted it at all.
    auto probe = [&] { ++probes; return granted; };

    OnboardingFlow flow(false);
    EXPECT_FALSE(flow.poll(probe));  // welcome: no probe even though access is granted
    EXPECT_EQ(probes, 0);

    flow.pressPrimary();
    granted = false;
    EXPECT_FALSE(flow.poll(probe));
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(flow.showsLater());
    granted = true;
    // Poll returns true when access first turns granted, and "Plus tard" is hidden from then on.
    EXPECT_TRUE(flow.poll(probe));
    EXPECT_TRUE(flow.hasAccess());
    EXPECT_FALSE(flow.showsLater());
    granted = false;
    // Once access is held, poll no longer calls the probe, so the count stays at 2 and a false
    // result cannot take access back.
    EXPECT_FALSE(flow.poll(probe));  // granted access is never taken back
    EXPECT_EQ(probes, 2);
    EXPECT_TRUE(flow.hasAccess());

    OnboardingFlow skipped(false);
    skipped.pressPrimary();
    skipped.pressLater();
    granted = true;
    // On done, poll neither probes nor grants, even though the probe would now answer true.
    EXPECT_FALSE(skipped.poll(probe));  // done step: keeps showing the missing access
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(skipped.hasAccess());
}
