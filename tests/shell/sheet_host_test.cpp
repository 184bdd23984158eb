#include <gtest/gtest.h>

#include <QPalette>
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
    EXPECT_NEAR(corner.red(), 200 * 165 / 255, 2);
    EXPECT_NEAR(corner.green(), 100 * 165 / 255, 2);
    EXPECT_NEAR(corner.blue(), 50 * 165 / 255, 2);

    host->dismiss();
    EXPECT_TRUE(orb->isSeen());
}
