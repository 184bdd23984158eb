/*
 * Checks where the menu-bar popup puts its panel, and how the popup opens and closes. The
 * placement test calls the static MenuBarPopup::placement with icon rectangles and compares the
 * result with points worked out by hand. The second test drives a real popup on the PanelTest
 * monitor. It counts disk reads to show that each showing runs one fast refresh.
 */
#include <QKeyEvent>

#include "panel_fixture.h"
#include "ui/menubar/menu_bar_popup.h"

TEST(MenuBarPopupPlacement, AgainstTheIconOrTopRightAndAlwaysOnScreen) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize panel(350, 600);
    const int gap = MenuBarPopup::gap;
    struct Case { const char* what; QRect icon; QPoint at; };
    // Worked example: a 24-wide icon at x 1000 has its centre at 1012, so a 350-wide panel centred
    // on it starts at 1012 - 175 = 837. An empty QRect is the case where the icon's place is not
    // known.
    const Case cases[] = {
        {"icon in a top bar: centred below it", QRect(1000, 0, 24, 24), QPoint(1012 - 175, 24 + gap)},
        {"icon in a bottom bar: above it", QRect(1000, 1050, 24, 24), QPoint(1012 - 175, 1050 - gap - 600)},
        {"icon near the right edge: kept on screen", QRect(1900, 0, 20, 24), QPoint(1920 - 350, 24 + gap)},
        {"icon near the left edge: kept on screen", QRect(0, 1050, 24, 24), QPoint(0, 1050 - gap - 600)},
        {"unknown place: top right", QRect(), QPoint(1920 - gap - 350, gap)},
    };
    for (const auto& c : cases) EXPECT_EQ(MenuBarPopup::placement(c.icon, panel, screen), c.at) << c.what;

    // A screen smaller than the panel shows its top-left part.
    EXPECT_EQ(MenuBarPopup::placement(QRect(), QSize(350, 600), QRect(100, 50, 300, 400)), QPoint(100, 50));
}

using PopupTest = PanelTest;

TEST_F(PopupTest, ItOpensWithAFastRefreshAndClosesOnEscapeOrAFooterAction) {
    int opened = 0;
    // Only the first callback of the panel's set counts openings; clicking the open button later
    // must raise it to 1 and also hide the popup.
    MenuBarPopup popup(new MenuBarPanel(*monitor, {[&] { ++opened; }, {}, [] {}, {}}, clock));
    popup.showFor(QRect());
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(machine->diskReadCount(), 1);

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&popup, &escape);
    EXPECT_FALSE(popup.isVisible());

    popup.showFor(QRect());
    EXPECT_EQ(machine->diskReadCount(), 2);
    popup.panel()->openButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(popup.isVisible());
}
