/*
 * Tests that SheetHost draws the content behind a presented sheet dimmed and keeps it updating
 * while the sheet is up. A ScanOrb placed behind the sheet reports isSeen as false while covered
 * and as true again after dismiss. The dimmed colour is checked at a corner the sheet does not
 * cover.
 */
#include <gtest/gtest.h>

#include <QPalette>
#include <QTest>
#include <QWidget>

#include "ui/pages/smartscan/scan_orb.h"
#include "ui/shell/sheet_host.h"

TEST(SheetHost, ThePageBehindAPresentedSheetShowsStillAndDimmed) {
    QWidget window;
    window.resize(600, 500);
    QPalette colours = window.palette();
    colours.setColor(QPalette::Window, QColor(200, 100, 50));
    window.setPalette(colours);
    window.setAutoFillBackground(true);
    // The orb gets an empty callback and sits in the middle area, away from the sampled corner at
    // (10, 10).
    auto* orb = new ScanOrb([] {}, &window);
    orb->move(175, 125);
    auto* host = new SheetHost(&window);
    window.show();
    EXPECT_TRUE(orb->isSeen());

    auto* sheet = new QWidget;
    sheet->resize(200, 100);
    host->present(sheet);
    // The orb is covered: its breathing no longer repaints anything.
    EXPECT_FALSE(orb->isSeen());
    // The content still shows around the sheet, dimmed.
    const QColor corner = window.grab().toImage().pixelColor(10, 10);
    // Each channel is scaled by 165/255. Red 200 gives 129, green 100 gives 64 and blue 50 gives
    // 32, each within 2.
    EXPECT_NEAR(corner.red(), 200 * 165 / 255, 2);
    EXPECT_NEAR(corner.green(), 100 * 165 / 255, 2);
    EXPECT_NEAR(corner.blue(), 50 * 165 / 255, 2);

    host->dismiss();
    EXPECT_TRUE(orb->isSeen());
}

TEST(SheetHost, WhatChangesBehindThePresentedSheetShowsWithinTheMonitorsPace) {
    QWidget window;
    window.resize(600, 500);
    // A child filling the whole window, painted through its palette with auto-fill, so changing
    // its colour repaints everything behind the sheet.
    auto* behind = new QWidget(&window);
    behind->setGeometry(0, 0, 600, 500);
    behind->setAutoFillBackground(true);
    auto paint = [behind](QColor colour) {
        QPalette colours = behind->palette();
        colours.setColor(QPalette::Window, colour);
        behind->setPalette(colours);
    };
    paint(QColor(200, 100, 50));
    auto* host = new SheetHost(&window);
    window.show();
    auto* sheet = new QWidget;
    sheet->resize(200, 100);
    host->present(sheet);

    // A figure behind the sheet is published anew (here: the content takes another colour).
    paint(QColor(40, 160, 220));
    auto cornerRed = [&window] { return window.grab().toImage().pixelColor(10, 10).red(); };
    // Polls for up to 5000 ms until the corner's red reaches 40*165/255 = 25, within 2.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(cornerRed() - 40 * 165 / 255) <= 2; }, 5000))
        << "the dimmed content still shows red " << cornerRed();
}
