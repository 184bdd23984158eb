/*
 * Drives a real MainWindow built over a fake monitor on a temporary tree. The tests cover its
 * first state, module switches from notifications and sidebar clicks, the sidebar layout and
 * hover, the health card, when the onboarding sheet appears and how it handles keys, and the
 * banner shown for another user's home. The fixture resets settings around each test and marks
 * onboarding as seen, so the sheet only appears where a test clears that.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "core/files/fs.h"
#include "models/preferences/preferences.h"
#include "shell_support.h"
#include "support/fake_owners.h"
#include "support/temp_tree.h"
#include "ui/components/foreign_home_banner.h"
#include "ui/pages/smartscan/smart_scan_view.h"
#include "ui/shell/health_card.h"
#include "ui/shell/main_window.h"
#include "ui/shell/onboarding_view.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/sidebar_row.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/ring.h"

namespace {

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are cleared first so preferences written by an earlier test cannot change this
        // one.
        clearSettings();
        Preferences::shared().setDidOnboard(true);  // the sheet has its own tests
    }
    void TearDown() override {
        // Flushing deferred deletions here destroys replaced pages and closed sheets before the
        // next test builds its window.
        clearSettings();
        flushDeletions();
    }
    TempTree tree;
    // The fake disk is 500 GB with 200 GB free, which is 60 % used, as the health card test relies
    // on.
    std::unique_ptr<SystemMonitor> monitor = fakeMonitor(500'000'000'000, 200'000'000'000, tree.root());
};

// A key pressed on the window as the desktop sends it: through Qt's shortcut map, then to the
// focused widget.
void press(MainWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The key goes to the window handle rather than a widget, so it passes through the shortcut
    // map first. processEvents lets whatever it triggers run before the caller checks.
    QTest::keyClick(window.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// The main window on screen and active, as the user finds it.
void showActive(MainWindow& window) {
    window.show();
    window.activateWindow();
    // Keys sent by press only reach shortcuts and focus once the window is active, so this waits
    // for that and fails otherwise.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The class of the page shown: each module has its own page type.
QString pageKind(const MainWindow& window) {
    // With no page this yields an empty string, so a comparison fails instead of dereferencing
    // null.
    return window.page() ? QString::fromLatin1(window.page()->metaObject()->className()) : QString();
}

} // namespace

TEST_F(MainWindowTest, StartsOnTheSmartScanWithItsOwnSizes) {
    MainWindow window(*monitor);
    EXPECT_EQ(window.objectName(), "main");
    EXPECT_EQ(window.windowTitle(), "Tessora");
    EXPECT_EQ(window.size(), MainWindow::defaultWindowSize);
    EXPECT_EQ(window.minimumSize(), MainWindow::minimumWindowSize);
    EXPECT_EQ(window.selection(), Module::smartScan);
    EXPECT_EQ(pageKind(window), "SmartScanView");
    // The page is tagged with its module, which is what colours it with that module's accent.
    EXPECT_EQ(Theme::moduleOf(window.page()), Module::smartScan);
    EXPECT_TRUE(window.sidebar()->row(Module::smartScan)->isSelected());
}

TEST_F(MainWindowTest, ANotificationNamingAModuleSwitchesToAFreshPage) {
    MainWindow window(*monitor);
    window.show();
    QPointer<QWidget> first = window.page();

    // Notifications are queued. deliverQueued runs the switch, and flushDeletions lets the old
    // page be destroyed so the QPointer reads null.
    Notifier::shared().postSelectModule(QStringLiteral("cleanup"));
    deliverQueued();
    flushDeletions();
    EXPECT_EQ(window.selection(), Module::cleanup);
    EXPECT_EQ(pageKind(window), "CacheCleanerView");
    EXPECT_TRUE(first.isNull());  // the old page went with its model
    EXPECT_EQ(Theme::moduleOf(window.page()), Module::cleanup);
    EXPECT_EQ(window.page()->palette().color(QPalette::Highlight), Module(Module::cleanup).accent());
    EXPECT_TRUE(window.sidebar()->row(Module::cleanup)->isSelected());
    EXPECT_FALSE(window.sidebar()->row(Module::smartScan)->isSelected());
}

TEST_F(MainWindowTest, AnythingElseIsIgnored) {
    MainWindow window(*monitor);
    window.show();
    QPointer<QWidget> page = window.page();
    // These are the same objects Routing rejects. The page pointer must stay identical, so none of
    // them rebuilds the page.
    for (const QVariant& object : {QVariant(QStringLiteral("Cleanup")), QVariant(QString()), QVariant(3), QVariant(),
                                   QVariant(QByteArray("cleanup"))}) {
        Notifier::shared().postSelectModule(object);
        deliverQueued();
        flushDeletions();
        EXPECT_EQ(window.selection(), Module::smartScan);
        EXPECT_EQ(window.page(), page.data());
    }
}

TEST_F(MainWindowTest, ChoosingTheShownModuleKeepsItsPageAndComingBackStartsOver) {
    MainWindow window(*monitor);
    window.show();
    window.select(Module::largeFiles);
    flushDeletions();
    QPointer<QWidget> page = window.page();
    // Choosing the shown module again, by a call or by a notification, keeps the same page object.
    window.select(Module::largeFiles);
    Notifier::shared().postSelectModule(QStringLiteral("largeFiles"));
    deliverQueued();
    flushDeletions();
    EXPECT_EQ(window.page(), page.data());

    // Leaving and coming back builds a new page, and the old one is destroyed.
    window.select(Module::duplicates);
    window.select(Module::largeFiles);
    flushDeletions();
    EXPECT_TRUE(page.isNull());
    EXPECT_EQ(pageKind(window), "LargeFilesView");
}

TEST_F(MainWindowTest, ClickingARowSelectsItsModule) {
    MainWindow window(*monitor);
    window.show();
    click(window.sidebar()->row(Module::performance));
    flushDeletions();
    EXPECT_EQ(window.selection(), Module::performance);
    EXPECT_EQ(pageKind(window), "MemoryView");
}

TEST_F(MainWindowTest, SidebarListsTheModulesInOrderUnderTheirGroups) {
    MainWindow window(*monitor);
    const auto& rows = window.sidebar()->rows();
    ASSERT_EQ(rows.size(), Module::allCases().size());
    // Rows follow Module::allCases order exactly, with no module missing or repeated.
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->module(), Module::allCases()[i]);
    QStringList headers;
    for (QLabel* label : window.sidebar()->findChildren<QLabel*>(QStringLiteral("groupHeader"))) headers << label->text();
    EXPECT_EQ(headers, (QStringList{"NETTOYAGE", "APPLICATIONS", "VITESSE"}));
}

TEST_F(MainWindowTest, HoverLightensOnlyUnselectedRows) {
    MainWindow window(*monitor);
    window.show();
    SidebarRow* selected = window.sidebar()->row(Module::smartScan);
    SidebarRow* other = window.sidebar()->row(Module::startup);
    EXPECT_DOUBLE_EQ(other->highlightOpacity(), 0.0);
    // Both rows get an enter event. The unselected row rises to 0.06 while the selected one stays
    // at its selected level of 0.13.
    for (SidebarRow* row : {selected, other}) {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(row, &enter);
    }
    EXPECT_DOUBLE_EQ(other->highlightOpacity(), 0.06);
    EXPECT_DOUBLE_EQ(selected->highlightOpacity(), 0.13);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(other, &leave);
    EXPECT_DOUBLE_EQ(other->highlightOpacity(), 0.0);
}

TEST_F(MainWindowTest, HealthCardFollowsTheMonitor) {
    MainWindow window(*monitor);
    HealthCard* card = window.sidebar()->healthCard();
    // Before any refresh nothing is measured, so the card shows a full score and zero free.
    EXPECT_EQ(card->scoreText(), "100");  // nothing measured yet
    EXPECT_EQ(card->verdictText(), "Excellent");
    EXPECT_EQ(card->freeText(), QString::fromUtf8("Zéro Ko libres"));

    monitor->refreshFast();  // 60 % used: no disk penalty
    EXPECT_EQ(card->freeText(), "200 Go libres");
    auto full = fakeMonitor(1'000'000'000'000, 50'000'000'000, tree.root());
    // 1,000 GB with 50 GB free is 95 % used. That costs 35 points, and 65 falls in the "Bon" band
    // with the ring at 0.65.
    full->refreshFast();  // 95 % used: 65 points
    MainWindow crowded(*full);
    EXPECT_EQ(crowded.sidebar()->healthCard()->scoreText(), "65");
    EXPECT_EQ(crowded.sidebar()->healthCard()->verdictText(), "Bon");
    EXPECT_DOUBLE_EQ(crowded.sidebar()->healthCard()->ring()->value(), 0.65);
}

TEST_F(MainWindowTest, OnboardingIsPresentedOnlyWhenDue) {
    struct Case { std::optional<bool> didOnboard; const char* snapshot; bool shown; };
    // The sheet shows when didOnboard is unset or false. Setting the snapshot variable to any
    // value, even an empty one, holds it back, and nullptr leaves the variable unset.
    const Case cases[] = {
        {std::nullopt, nullptr, true},
        {false, nullptr, true},
        {true, nullptr, false},
        {std::nullopt, "", false},
        {std::nullopt, "/tmp/captures", false},
    };
    for (const auto& c : cases) {
        clearSettings();
        if (c.didOnboard) Preferences::shared().setDidOnboard(*c.didOnboard);
        ScopedEnv snapshot("TESSORA_SNAPSHOT", c.snapshot);
        MainWindow window(*monitor);
        // The sheet is created only when the window is shown, never in the constructor.
        EXPECT_EQ(window.onboarding(), nullptr);  // not before it comes on screen
        window.show();
        EXPECT_EQ(window.onboarding() != nullptr, c.shown) << c.snapshot;
    }
}

TEST_F(MainWindowTest, TheSheetIgnoresEscapeAndItsEndMarksTheOnboardingSeen) {
    clearSettings();
    // The probe reports access, yet the flow still has three steps, so three primary clicks close
    // it.
    FS::setFullDiskAccessProbe([] { return true; });
    MainWindow window(*monitor);
    window.show();
    OnboardingView* sheet = window.onboarding();
    ASSERT_NE(sheet, nullptr);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // An escape sent straight to the sheet leaves it open.
    QCoreApplication::sendEvent(sheet, &escape);
    EXPECT_EQ(window.onboarding(), sheet);

    for (int step = 0; step < 2; ++step) sheet->primaryButton()->click();
    // didOnboard is already true after the first two clicks.
    EXPECT_TRUE(Preferences::shared().didOnboard());  // already after the welcome step
    // Settings are cleared before the last click, so the true read afterwards proves closing the
    // sheet writes the flag again.
    clearSettings();
    sheet->primaryButton()->click();  // "Commencer"
    EXPECT_EQ(window.onboarding(), nullptr);
    EXPECT_TRUE(Preferences::shared().didOnboard());  // set again as the sheet went away
    // The probe is reset so later tests get the default access check.
    FS::setFullDiskAccessProbe({});
}

TEST_F(MainWindowTest, ClosingTheWindowUnderTheSheetCountsAsSeen) {
    clearSettings();
    MainWindow window(*monitor);
    window.show();
    ASSERT_NE(window.onboarding(), nullptr);
    // Closing the window removes the sheet and records it as seen, just as finishing it does.
    window.close();
    EXPECT_EQ(window.onboarding(), nullptr);
    EXPECT_TRUE(Preferences::shared().didOnboard());
}

TEST_F(MainWindowTest, KeysUnderTheSheetGoToItsPrimaryButtonAndNeverToThePageBehind) {
    // Without access the sheet has all three steps and "Plus tard" on the second.
    for (const bool access : {false, true}) {
        clearSettings();
        FS::setFullDiskAccessProbe([access] { return access; });
        MainWindow window(*monitor);
        showActive(window);
        auto* smartScan = qobject_cast<SmartScanView*>(window.page());
        ASSERT_NE(smartScan, nullptr);
        OnboardingView* sheet = window.onboarding();
        ASSERT_NE(sheet, nullptr);

        // Escape leaves the welcome step alone, and Return acts as the primary button.
        press(window, Qt::Key_Escape);
        EXPECT_EQ(sheet->flow().step(), OnboardingFlow::welcome);
        press(window, Qt::Key_Return);
        EXPECT_EQ(sheet->flow().step(), OnboardingFlow::diskAccess) << access;
        // Escape does not skip the access step even when "Plus tard" is shown. Keypad Enter counts
        // as the primary button too.
        press(window, Qt::Key_Escape);
        press(window, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(sheet->flow().step(), OnboardingFlow::done) << access;
        press(window, Qt::Key_Return);
        EXPECT_EQ(window.onboarding(), nullptr) << access;
        // The smart scan stays idle, so none of these keys reached the page behind the sheet.
        EXPECT_EQ(smartScan->model().phase(), SmartScanModel::Phase::idle) << access;
        flushDeletions();
    }
    FS::setFullDiskAccessProbe({});
}


// Run with another user's HOME (as `sudo -E` does), the window offers nothing under it and says
// why above every page; with the user's own home the notice takes no room.
TEST_F(MainWindowTest, AHomeOfAnotherUserIsNamedAboveEveryPage) {
    // Handing a folder to another user needs root, so the test is skipped without it.
    if (!FakeOwners::canGiveAway()) GTEST_SKIP() << "giving a folder to another user needs root";
    const std::string home = tree.dir("theirs");
    // The folder is given to another user with mode 0755, like a home reached through sudo -E.
    ASSERT_TRUE(FakeOwners::give(home, FakeOwners::other, 0755));
    ScopedEnv theirs("HOME", home.c_str());
    MainWindow window(*monitor);
    window.show();

    ASSERT_NE(window.homeBanner(), nullptr);
    EXPECT_TRUE(window.homeBanner()->isVisible());
    EXPECT_EQ(window.homeBanner()->text(),
              "Rien n'est proposé à la suppression : ce dossier personnel n'est pas le vôtre.");
    EXPECT_EQ(window.homeBanner()->reason().toStdString(), home + " : ce dossier appartient à un autre utilisateur");
    // The banner sits entirely above the page, so it takes its own room instead of covering
    // content.
    EXPECT_LE(window.homeBanner()->geometry().bottom(), window.page()->geometry().top());

    // The banner stays up across a module switch while the home is still foreign.
    window.select(Module::cleanup, false);
    EXPECT_TRUE(window.homeBanner()->isVisible());

    // After the folder is handed back to the current user, the next selection hides the banner, so
    // ownership is checked again on each switch.
    ASSERT_TRUE(FakeOwners::give(home, ::getuid()));
    window.select(Module::uninstaller, false);
    EXPECT_FALSE(window.homeBanner()->isVisible());
}
