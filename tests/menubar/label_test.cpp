/*
 * Checks MenuBarLabel on the PanelTest fakes: its text and tooltip follow the monitor's disk reads
 * and the show-free setting, a second label triggers no extra read, and the icon drawn at tray
 * sizes keeps the figures readable on both a light and a dark panel.
 */
#include <QImage>
#include <QPainter>
#include <QSystemTrayIcon>

#include <algorithm>
#include <cmath>
#include <vector>

#include "models/preferences/preferences.h"
#include "panel_fixture.h"
#include "ui/menubar/menu_bar_label.h"

using LabelTest = PanelTest;

// The disk pair is capacity then free: 45.27e9 free gives "45,3 Go". A hidden figure or an
// unreadable volume leaves the text empty and the tooltip "Tessora". The shared preference is set
// back to true at the end because it outlives this test.
TEST_F(LabelTest, TheFreeSpaceFollowsTheMonitorAndTheSetting) {
    QSystemTrayIcon icon;
    MenuBarLabel label(*monitor, icon);
    EXPECT_TRUE(monitor->isStarted()) << "the label starts the monitor when it first shows";
    EXPECT_EQ(label.text(), "") << "the start read a capacity of 0: the symbol alone";

    machine->disk = {500'000'000'000, 45'270'000'000};
    monitor->refreshFast();
    EXPECT_EQ(label.text(), "45,3 Go");
    EXPECT_EQ(icon.toolTip(), "45,3 Go");

    Preferences::shared().setMenuBarShowsFree(false);
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(icon.toolTip(), "Tessora");
    Preferences::shared().setMenuBarShowsFree(true);
    EXPECT_EQ(icon.toolTip(), "45,3 Go");

    machine->disk = {};  // the volume could not be read
    monitor->refreshFast();
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(icon.toolTip(), "Tessora");
}

TEST_F(LabelTest, ASecondLabelStartsNothingNew) {
    monitor->start();
    // The disk reads are counted after the monitor has started, so building the label must not add
    // a read.
    const int reads = machine->diskReadCount();
    QSystemTrayIcon icon;
    MenuBarLabel label(*monitor, icon);
    EXPECT_EQ(machine->diskReadCount(), reads);
}

namespace {

// Relative luminance of an opaque colour, as the readability guidelines define it.
double luminance(QRgb pixel) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

// The contrast between the lightest and the darkest tenth of the pixels of `area` in `image`: the
// figures against what surrounds them.
double contrastIn(const QImage& image, const QRect& area) {
    // The 10th and 90th percentiles leave out the antialiased edge pixels: with 100 pixels,
    // indices 10 and 90. The area must not be empty, or both indexes fall outside the vector.
    std::vector<double> values;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) values.push_back(luminance(image.pixel(x, y)));
    std::sort(values.begin(), values.end());
    const double dark = values[values.size() / 10], light = values[values.size() * 9 / 10];
    return (light + 0.05) / (dark + 0.05);
}

} // namespace

TEST(LabelIcon, TheFreeSpaceReadsOnLightAndDarkPanelsAtTraySizes) {
    const QIcon icon = MenuBarLabel::icon("45,3 Go");
    for (int side : {22, 24, 32}) {
        for (qreal ratio : {1.0, 2.0}) {
            // Each side is drawn at 1x and 2x: a side of 24 at ratio 2 must give 48×48 physical
            // pixels.
            const QPixmap pixmap = icon.pixmap(QSize(side, side), ratio);
            // Drawn for the tray's pixels, not stretched from a picture of another size.
            EXPECT_EQ(pixmap.size(), QSize(side, side) * ratio);
            EXPECT_EQ(pixmap.devicePixelRatio(), ratio);
            // The text rectangle is scaled by the ratio and widened to whole pixels, so it matches
            // the physical picture.
            const QRect text = QRectF(MenuBarLabel::textRect(QRectF(0, 0, side, side)).topLeft() * ratio,
                                      MenuBarLabel::textRect(QRectF(0, 0, side, side)).size() * ratio)
                                   .toAlignedRect();
            QImage picture = pixmap.toImage();
            // With a ratio of 1, drawImage copies the icon one to one onto the opaque panel of the
            // same pixel size.
            picture.setDevicePixelRatio(1);  // compared pixel for pixel
            for (QColor panel : {QColor(0xF2, 0xF2, 0xF2), QColor(0x1E, 0x1E, 0x1E)}) {
                QImage onPanel(pixmap.size(), QImage::Format_RGB32);
                onPanel.fill(panel);
                QPainter painter(&onPanel);
                painter.drawImage(0, 0, picture);
                painter.end();
                // 4.5 is the lowest contrast accepted on each panel colour.
                EXPECT_GE(contrastIn(onPanel, text), 4.5) << side << " pt at " << ratio << " on " << panel.name().toStdString();
            }
        }
    }
}
