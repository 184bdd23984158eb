/*
 * Checks the row that shows one application's memory and processor use on the performance page,
 * along with the helpers it relies on: the static chooser of the last column's action, the text
 * formatters, the memory bar's fill width and the application icon. Rows are built on a parentless
 * host widget, which owns and deletes them. Data reaches a row through its constructor or through
 * setApp.
 */
#include "ui/pages/performance/app_usage_row.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>
#include <unistd.h>

#include "support/fake_memory_sources.h"
#include "ui/components/app_icon.h"
#include "ui/components/tabular_text.h"
#include "ui/gauges/fitted_label.h"
#include "ui/pages/performance/memory_bar.h"

namespace {

// This icon lookup never finds an icon, so every row falls back to its drawn gears.
QIcon noIcon(const std::string&) { return QIcon(); }

// The cases trace the chooser's order. Pids that include this program's own give the program's
// caption, even for a bundled application of the user's. Otherwise, only the user's own bundled
// application gets the quit button. The user's application without a bundle reads "Service", and
// another user's reads "Système", bundle or not.
TEST(AppUsageRow, WhatTheLastColumnOffers) {
    const pid_t own = ::getpid();
    struct Case {
        const char* name;
        bool mine;
        bool bundle;
        std::vector<std::int32_t> pids;
        AppUsageRow::Action expected;
        QString caption;
    };
    const Case cases[] = {
        {"own bundled application", true, true, {4242}, AppUsageRow::Action::quit, ""},
        {"holds this program, bundled", true, true, {4242, own}, AppUsageRow::Action::tessora, "Tessora"},
        {"holds this program, not the user's", false, false, {own}, AppUsageRow::Action::tessora, "Tessora"},
        {"the user's, no bundle", true, false, {4242}, AppUsageRow::Action::service, "Service"},
        {"another user's, bundled", false, true, {4242}, AppUsageRow::Action::system, "Système"},
        {"another user's, no bundle", false, false, {1}, AppUsageRow::Action::system, "Système"},
    };
    for (const Case& c : cases) {
        AppUsage app = appNamed("App", 1000);
        app.isMine = c.mine;
        // Bundled cases rely on the bundle path that appNamed sets, so resetting it is what makes
        // a case bundle-less.
        if (!c.bundle) app.appPath.reset();
        app.pids = c.pids;
        EXPECT_EQ(AppUsageRow::actionFor(app, own), c.expected) << c.name;

        QWidget host;
        auto* row = new AppUsageRow(app, 1000, Qt::cyan, [] {}, noIcon, &host);
        // The button shows only for quit, and quit's caption is empty, so in each case the column
        // offers either the button or a word.
        EXPECT_EQ(row->quitButton()->isVisibleTo(row), c.expected == AppUsageRow::Action::quit) << c.name;
        EXPECT_EQ(row->shownActionText(), c.caption) << c.name;
    }
}

// A count shows only from two processes up. The share is rounded to the nearest whole percent and
// not capped, so 130.7 reads "131 %".
TEST(AppUsageRow, ProcessCountAndProcessorShareTexts) {
    EXPECT_EQ(AppUsageRow::processCountText(0), "");
    EXPECT_EQ(AppUsageRow::processCountText(1), "");
    EXPECT_EQ(AppUsageRow::processCountText(2), "2 processus");
    EXPECT_EQ(AppUsageRow::processCountText(31), "31 processus");
    EXPECT_EQ(AppUsageRow::cpuText(12.4), "12 %");
    EXPECT_EQ(AppUsageRow::cpuText(0), "0 %");
    EXPECT_EQ(AppUsageRow::cpuText(130.7), "131 %");
}

TEST(AppUsageRow, ShowsTheApplicationAndFollowsUpdates) {
    // 2 400 000 000 bytes read "2,4 Go" and, below, 610 000 000 read "610 Mo": decimal units with
    // a comma.
    AppUsage app = appNamed("Safari", 2'400'000'000, 12.4);
    app.pids = {1, 2, 3};
    QWidget host;
    auto* row = new AppUsageRow(app, 2'400'000'000, Qt::cyan, [] {}, noIcon, &host);
    EXPECT_EQ(row->nameLabel()->text(), "Safari");
    EXPECT_EQ(row->processCountLabel()->text(), "3 processus");
    EXPECT_TRUE(row->processCountLabel()->isVisibleTo(row));
    EXPECT_EQ(row->rssText()->text(), "2,4 Go");
    EXPECT_EQ(row->cpuLabel()->text(), "12 %");
    EXPECT_FALSE(row->icon()->showsFileIcon());  // no desktop icon: the gears stand in

    // setApp updates the same row in place. One process hides the count label, and 0.4 rounds to
    // "0 %".
    app.pids = {1};
    app.rss = 610'000'000;
    app.cpu = 0.4;
    row->setApp(app, 2'400'000'000);
    EXPECT_FALSE(row->processCountLabel()->isVisibleTo(row));
    EXPECT_EQ(row->rssText()->text(), "610 Mo");
    EXPECT_EQ(row->cpuLabel()->text(), "0 %");
}

// A process name is chosen by the process's owner: it shows on one line, in reading order, capped.
TEST(AppUsageRow, AHostileNameShowsOnOneLineInReadingOrder) {
    // The name carries a line break and non-printing bytes, then 200 'x'. The break must become a
    // space, the unprintable bytes must go, and the text must be cut to 60 characters ending in an
    // ellipsis.
    AppUsage app = appNamed("Safari\n\x1b[2J\xE2\x80\xAEgnp.exe" + std::string(200, 'x'), 1000);
    QWidget host;
    auto* row = new AppUsageRow(app, 1000, Qt::cyan, [] {}, noIcon, &host);
    const QString shown = row->nameLabel()->text();
    EXPECT_TRUE(shown.startsWith("Safari [2Jgnp.exe")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_EQ(shown.size(), 60);
}

TEST(AppUsageRow, TheQuitButtonCallsTheActionAndBrightensOnHover) {
    int calls = 0;
    QWidget host;
    auto* row = new AppUsageRow(appNamed("Mail", 1000), 1000, Qt::cyan, [&] { ++calls; }, noIcon, &host);
    EXPECT_DOUBLE_EQ(row->quitButtonOpacity(), 0.55);
    row->quitButton()->click();  // clickable without hover too
    EXPECT_EQ(calls, 1);
    row->setHover(true);
    EXPECT_DOUBLE_EQ(row->quitButtonOpacity(), 1.0);
    row->setHover(false);
    EXPECT_DOUBLE_EQ(row->quitButtonOpacity(), 0.55);
}

// The fill is the width times the size over the largest size, with a floor of 4. So 300 × 300 /
// 900 gives 100, while 300 × 1 / 1 000 000 and any zero size give 4.
TEST(MemoryBar, FillIsTheShareOfTheLargestWithAStub) {
    EXPECT_DOUBLE_EQ(MemoryBar::fillWidth(300, 900, 900), 300);
    EXPECT_DOUBLE_EQ(MemoryBar::fillWidth(300, 300, 900), 100);
    EXPECT_DOUBLE_EQ(MemoryBar::fillWidth(300, 0, 900), 4);
    EXPECT_DOUBLE_EQ(MemoryBar::fillWidth(300, 1, 1'000'000), 4);
    EXPECT_DOUBLE_EQ(MemoryBar::fillWidth(300, 0, 0), 4);  // every size 0: scaled by 1
}

TEST(AppIcon, ABundleWithAnIconShowsItElseTheGears) {
    QPixmap square(32, 32);
    square.fill(Qt::red);
    int asked = 0;
    AppIcon icon(30, 5, [&](const std::string&) {
        ++asked;
        return QIcon(square);
    });
    // A non-null icon from the loader replaces the gears, and a null path brings the gears back.
    EXPECT_FALSE(icon.showsFileIcon());
    icon.setAppPath(std::string("/Applications/Safari.app"));
    EXPECT_TRUE(icon.showsFileIcon());
    icon.setAppPath(std::string("/Applications/Safari.app"));
    EXPECT_EQ(asked, 1);  // the same bundle is not looked up again
    icon.setAppPath(std::nullopt);
    EXPECT_FALSE(icon.showsFileIcon());
}

} // namespace
