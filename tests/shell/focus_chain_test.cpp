// Every stop of the keyboard's Tab round shows where the focus is: on each page of the main
// window (before and after its scan, where it has one) and over the welcome sheet, each widget
// Tab reaches draws something when it takes the focus, around or over itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "core/files/fs.h"
#include "models/common/background.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/tab_round.h"
#include "support/temp_tree.h"
#include "ui/shell/main_window.h"
#include "ui/shell/onboarding_view.h"

namespace {

class FocusChainTest : public ::testing::Test {
protected:
    void SetUp() override { clearSettings(); }
    void TearDown() override {
        flushDeletions();
        Background::waitForIdle();
        deliverQueued();
        clearSettings();
    }
    TempTree tree;
    std::unique_ptr<SystemMonitor> monitor = fakeMonitor(500'000'000'000, 200'000'000'000, tree.root());
};

// Lets the pages' background work end, so nothing changes on screen but the focus.
void settleWindow() {
    for (int round = 0; round < 8; ++round) {
        Background::waitForIdle();
        deliverQueued();
    }
}

// The button that takes a page from its first screen to a scan's results, where it has one.
QPushButton* scanButton(const QWidget* page) {
    for (QPushButton* button : page->findChildren<QPushButton*>())
        if (button->isVisible() && (button->text() == "Analyser" || button->text() == "Rechercher")) return button;
    return nullptr;
}

} // namespace

TEST_F(FocusChainTest, EveryTabStopOnEveryPageShowsTheFocus) {
    Preferences::shared().setDidOnboard(true);
    MainWindow window(*monitor);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    std::size_t stops = 0;
    for (const Module& module : Module::allCases()) {
        SCOPED_TRACE(module.rawValue().toStdString());
        window.select(module, false);
        flushDeletions();
        settleWindow();
        const TabRound::Round round = TabRound::walk(window);
        EXPECT_EQ(round.invisible, std::vector<std::string>{});
        stops += round.stops.size();
        if (QPushButton* scan = scanButton(window.page())) {
            scan->click();
            settleWindow();
            EXPECT_EQ(TabRound::walk(window).invisible, std::vector<std::string>{}) << "after its scan";
        }
    }
    EXPECT_GT(stops, 0u) << "the round went somewhere";
}

TEST_F(FocusChainTest, EveryTabStopOverTheWelcomeSheetShowsTheFocus) {
    for (const bool access : {false, true}) {
        SCOPED_TRACE(access ? "with access" : "without access");
        clearSettings();
        FS::setFullDiskAccessProbe([access] { return access; });
        MainWindow window(*monitor);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        OnboardingView* sheet = window.onboarding();
        ASSERT_NE(sheet, nullptr);
        settleWindow();
        // Each step of the sheet, moved through by its primary button.
        for (int step = 0; step < 3 && window.onboarding(); ++step) {
            SCOPED_TRACE(step);
            const TabRound::Round round = TabRound::walk(window);
            EXPECT_EQ(round.invisible, std::vector<std::string>{});
            EXPECT_NE(std::find(round.stops.begin(), round.stops.end(), TabRound::describe(sheet->primaryButton())),
                      round.stops.end()) << "the primary button is a stop";
            sheet->primaryButton()->click();
            deliverQueued();
        }
        flushDeletions();
    }
    FS::setFullDiskAccessProbe({});
}
