/*
 * Tests the theme's display widgets. For Ring: arc clamping, the animated sweep, and the
 * half-pixel threshold below which a change is not shown. For IconBadge: following or ignoring the
 * page's module. For ModuleBackground: the cross-fade between modules and a diagonal gradient from
 * the module's deep colour to a dark ink colour. Animated behaviour is checked on shown widgets;
 * passing false applies a value at once.
 */
#include <QWidget>

#include <cmath>

#include <gtest/gtest.h>

#include "ui/theme/icon_badge.h"
#include "ui/theme/module_background.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/ring.h"

namespace {

TEST(Ring, ArcCoversAtLeastADotAndAtMostTheWholeCircle) {
    const struct {
        double value;
        double fraction;
    } cases[] = {{0, 0.001}, {-3, 0.001}, {0.0005, 0.001}, {0.35, 0.35}, {1, 1}, {1.5, 1}, {NAN, 0.001}};
    // Values are clamped into [0.001, 1], and NaN also maps to the minimum, so an empty ring still
    // draws a dot. For example, -3 and 0.0005 give 0.001, while 1.5 gives 1.
    for (auto c : cases) EXPECT_DOUBLE_EQ(Ring::arcFraction(c.value), c.fraction) << c.value;
}

TEST(Ring, AVisibleRingSweepsToANewValueInsteadOfJumping) {
    QWidget window;
    auto* ring = new Ring(0.2, Qt::cyan, 8, &window);
    window.show();
    ring->setValue(0.8);
    EXPECT_DOUBLE_EQ(ring->value(), 0.8);
    // value() holds the target at once, while shownValue() stays at 0.2 because the sweep has not
    // advanced yet.
    EXPECT_DOUBLE_EQ(ring->shownValue(), 0.2);
    // Passing false skips the animation and moves the shown value immediately.
    ring->setValue(0.5, false);
    EXPECT_DOUBLE_EQ(ring->shownValue(), 0.5);
}

TEST(Ring, ADifferenceShowsFromHalfAPixelAlongTheCircle) {
    const struct {
        double from, to;
        qreal side;
        bool shows;
    } cases[] = {
        {0.2, 0.2, 100, false},   {0.2, 0.201, 100, false},  // a third of a pixel
        {0.2, 0.202, 100, true},  {0.2, 0.202, 50, false},   // the same change on a smaller circle
        {0.5, 0.1, 40, true},     {1.2, 1.5, 100, false},    // both beyond the full ring
        {0, -1, 100, false},      {0.3, NAN, 100, true},
    };
    // On side 100 the circle is about 314 pixels round, so 0.001 is about 0.31 pixels and 0.002
    // about 0.63, past half a pixel. On side 50 the same 0.002 is about 0.31. Values are clamped
    // first, so 1.2 to 1.5 and 0 to -1 show nothing, while NaN against 0.3 does show.
    for (auto c : cases) EXPECT_EQ(Ring::showsDifference(c.from, c.to, c.side), c.shows) << c.from << " " << c.to;
}

TEST(Ring, AChangeTooSmallToSeeNeitherSweepsNorMovesTheArc) {
    QWidget window;
    auto* ring = new Ring(0.2, Qt::cyan, 8, &window);
    // A fixed geometry gives this ring a known size against which the pixel threshold is judged.
    ring->setGeometry(0, 0, 108, 108);
    window.show();
    ring->setValue(0.2004);
    // The target is stored but nothing moves: no sweep starts and the shown arc stays at 0.2.
    EXPECT_DOUBLE_EQ(ring->value(), 0.2004);
    EXPECT_FALSE(ring->isSweeping());
    EXPECT_DOUBLE_EQ(ring->shownValue(), 0.2);
    // Small changes add up: once the arc would move visibly, it sweeps.
    ring->setValue(0.2008);
    // 0.2008 is still compared with the shown 0.2, not with the previous target, and is still too
    // small to see.
    EXPECT_FALSE(ring->isSweeping());
    ring->setValue(0.203);
    // At 0.203 the gap from the shown 0.2 is large enough to see, so a sweep starts.
    EXPECT_TRUE(ring->isSweeping());
}

TEST(IconBadge, AModuleBadgeFollowsThePagesModule) {
    QWidget page;
    // forModule leaves the symbol and colour to the page's module, which is the default smartScan
    // at first.
    IconBadge* badge = IconBadge::forModule(54, &page);
    EXPECT_EQ(badge->symbol(), "sparkles");
    // Changing the page's module updates the badge with no call on the badge. The expected colour
    // is the largeFiles accent.
    Theme::setModule(&page, Module::largeFiles);
    EXPECT_EQ(badge->symbol(), "shippingbox.fill");
    EXPECT_EQ(badge->color(), QColor(0xFF, 0x8A, 0x3D));
    // The single size argument gives a square badge.
    EXPECT_EQ(badge->size(), QSize(54, 54));
}

TEST(IconBadge, AGivenSymbolAndColourIgnoreTheModule) {
    QWidget page;
    Theme::setModule(&page, Module::startup);
    // An explicit symbol and colour win over the page's startup module.
    auto* badge = new IconBadge("sparkles", Qt::green, 36, &page);
    EXPECT_EQ(badge->symbol(), "sparkles");
    EXPECT_EQ(badge->color(), QColor(Qt::green));
}

TEST(ModuleBackground, AShownBackgroundCrossFadesToTheNewModule) {
    ModuleBackground background(Module::cleanup);
    background.resize(200, 100);
    background.show();
    background.setModule(Module::duplicates);
    EXPECT_EQ(background.module(), Module::duplicates);
    // On a shown widget, module() switches at once while the fade runs.
    EXPECT_TRUE(background.isFading());
    // Passing false ends any fade and applies the module immediately.
    background.setModule(Module::performance, false);
    EXPECT_FALSE(background.isFading());
    EXPECT_EQ(background.module(), Module::performance);
}

TEST(ModuleBackground, TheDeepColourStartsTheGradientAndInkEndsIt) {
    ModuleBackground background(Module::duplicates);
    background.resize(1200, 900);
    // grab() paints the widget even though it was never shown.
    const QImage image = background.grab().toImage();
    // Far from both glows the corners show the two ends of the diagonal gradient.
    const QColor topLeft = image.pixelColor(0, 0);
    const QColor bottomRight = image.pixelColor(image.width() - 1, image.height() - 1);
    // The top-left corner should match the duplicates deep colour 0x4D0F33, within 3 per channel.
    EXPECT_NEAR(topLeft.red(), 0x4D, 3);
    EXPECT_NEAR(topLeft.green(), 0x0F, 3);
    EXPECT_NEAR(topLeft.blue(), 0x33, 3);
    EXPECT_NEAR(bottomRight.red(), 0x0D, 3);
    EXPECT_NEAR(bottomRight.green(), 0x0A, 3);
    EXPECT_NEAR(bottomRight.blue(), 0x1C, 3);
}

} // namespace
