/*
 * Drives the onboarding view by keys and clicks through its steps (welcome, diskAccess, done) and
 * checks each step's buttons, visible texts and the finished signal. The view reads disk access
 * through a probe owned by the fixture. That probe counts its calls, so the tests can see when the
 * view polls. Every test starts and ends with cleared settings, so didOnboard starts false.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "ui/shell/onboarding_view.h"
#include "ui/components/standard_button.h"

namespace {

// Sends a single key press, with no release, straight to the target. The view handles it
// synchronously, before sendEvent returns.
void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Uses isVisibleTo(view), which counts a label as visible when the view itself would show it. The
// result therefore holds whether or not the view is on screen.
QStringList texts(const QWidget* view) {
    QStringList out;
    for (const QLabel* label : view->findChildren<QLabel*>())
        if (label->isVisibleTo(view)) out << label->text();
    return out;
}

class OnboardingViewTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override {
        clearSettings();
        // Runs deferred deletions, so widgets the view scheduled for deletion are gone before the
        // next test.
        flushDeletions();
    }
    // What the probe answers. The tests flip it to simulate access arriving.
    bool access = false;
    // How many times the view has asked for access so far.
    int probes = 0;
    std::function<bool()> probe = [this] { ++probes; return access; };
};

} // namespace

// Return and Enter both act as the primary button. Leaving the welcome step already stores
// didOnboard. finished fires only when the button is pressed on the done step.
TEST_F(OnboardingViewTest, ReturnPressesThePrimaryButtonOnEveryStep) {
    OnboardingView view(probe);
    view.show();
    int finished = 0;
    QObject::connect(&view, &OnboardingView::finished, [&] { ++finished; });

    EXPECT_EQ(view.primaryButton()->text(), "Continuer");
    press(&view, Qt::Key_Return);
    EXPECT_EQ(view.flow().step(), OnboardingFlow::diskAccess);
    EXPECT_TRUE(Preferences::shared().didOnboard());
    press(&view, Qt::Key_Enter);
    EXPECT_EQ(view.flow().step(), OnboardingFlow::done);
    EXPECT_EQ(view.primaryButton()->text(), "Commencer");
    EXPECT_EQ(finished, 0);
    press(&view, Qt::Key_Return);
    EXPECT_EQ(finished, 1);
}

// Escape never leaves the welcome step, never finishes and never stores didOnboard, even when
// pressed three times.
TEST_F(OnboardingViewTest, EscapeDoesNothing) {
    OnboardingView view(probe);
    view.show();
    int finished = 0;
    QObject::connect(&view, &OnboardingView::finished, [&] { ++finished; });
    for (int i = 0; i < 3; ++i) {
        press(&view, Qt::Key_Escape);
        EXPECT_EQ(view.flow().step(), OnboardingFlow::welcome);
    }
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(Preferences::shared().didOnboard());
}

TEST_F(OnboardingViewTest, WithoutAccessLaterLeadsToTheNoteOnTheLastStep) {
    OnboardingView view(probe);
    view.show();
    EXPECT_FALSE(view.laterButton()->isVisibleTo(&view));
    view.primaryButton()->click();
    ASSERT_TRUE(view.laterButton()->isVisibleTo(&view));
    EXPECT_TRUE(texts(view.stepView()).contains(QString::fromUtf8("Autorisez l'accès complet au disque")));
    view.laterButton()->click();
    // Runs deferred deletions before the step view is read, so labels left from the previous step
    // are not counted.
    flushDeletions();
    EXPECT_EQ(view.flow().step(), OnboardingFlow::done);
    EXPECT_FALSE(view.laterButton()->isVisibleTo(&view));
    EXPECT_TRUE(texts(view.stepView()).contains(
        QString::fromUtf8("Vous pourrez activer l'accès complet au disque plus tard depuis le bandeau orange.")));
}

TEST_F(OnboardingViewTest, GrantedAccessShowsTheGrantedLookAndNoNote) {
    access = true;
    OnboardingView view(probe);
    view.show();
    view.primaryButton()->click();
    flushDeletions();
    EXPECT_FALSE(view.laterButton()->isVisibleTo(&view));
    const QStringList step1 = texts(view.stepView());
    EXPECT_TRUE(step1.contains(QString::fromUtf8("Accès autorisé")));
    EXPECT_TRUE(step1.contains("Tessora peut maintenant analyser tout votre Mac."));
    view.primaryButton()->click();
    flushDeletions();
    // With access granted, no line on the last step mentions the orange banner.
    for (const QString& line : texts(view.stepView())) EXPECT_FALSE(line.contains("bandeau orange"));
}

TEST_F(OnboardingViewTest, ThePollSwitchesTheAccessStepWhenAccessArrives) {
    OnboardingView view(probe);
    view.show();
    EXPECT_TRUE(view.isPolling());
    EXPECT_EQ(probes, 1);  // the sheet's first reading
    view.pollAccess();
    EXPECT_EQ(probes, 1);  // the welcome step does not probe

    // On the diskAccess step each poll reads the probe once, so the count goes from 1 to 2.
    view.primaryButton()->click();
    view.pollAccess();
    EXPECT_EQ(probes, 2);
    EXPECT_TRUE(view.laterButton()->isVisibleTo(&view));
    access = true;
    view.pollAccess();
    flushDeletions();
    EXPECT_FALSE(view.laterButton()->isVisibleTo(&view));
    EXPECT_TRUE(texts(view.stepView()).contains(QString::fromUtf8("Accès autorisé")));

    // Hiding the view stops the polling.
    view.hide();
    EXPECT_FALSE(view.isPolling());
}
