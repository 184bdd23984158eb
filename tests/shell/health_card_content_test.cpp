/*
 * Checks that HealthCardContent::make turns a score into a verdict, a colour, a ring fraction and
 * a score text, and turns a byte count into a free-space line.
 */
#include <gtest/gtest.h>

#include "ui/shell/health_card_content.h"
#include "ui/theme/palette.h"

TEST(HealthCardContent, ScoreBandsGiveVerdictColourAndRing) {
    struct Case { int score; const char* verdict; QColor colour; };
    const QColor green(0x1E, 0xD6, 0xA8), red(0xFF, 0x5C, 0x6C);
    // Each band edge gets the scores on both sides of it (85/84, 65/64, 45/44), so moving any
    // threshold by one point flips a case.
    const Case cases[] = {
        {100, "Excellent", green},   {85, "Excellent", green},  {84, "Bon", Palette::amber()},
        {65, "Bon", Palette::amber()}, {64, "À entretenir", red}, {45, "À entretenir", red},
        {44, "À nettoyer", red},     {5, "À nettoyer", red},
    };
    for (const auto& c : cases) {
        const HealthCardContent content = HealthCardContent::make(c.score, 0);
        EXPECT_EQ(content.verdict, QString::fromUtf8(c.verdict)) << c.score;
        EXPECT_EQ(content.color, c.colour) << c.score;
        // The ring is the score over 100; a score of 65 gives 0.65.
        EXPECT_DOUBLE_EQ(content.ringValue, c.score / 100.0) << c.score;
        EXPECT_EQ(content.scoreText, QString::number(c.score));
    }
}

TEST(HealthCardContent, FreeSpaceInFileStyle) {
    EXPECT_EQ(HealthCardContent::make(100, 0).freeText, QString::fromUtf8("Zéro Ko libres"));
    // 1,234,000,000 bytes reads as 1,23 Go, which is 1.234 divided by 1000³ and cut to two
    // decimals with a comma. Zero bytes is written out as a word.
    EXPECT_EQ(HealthCardContent::make(100, 1'234'000'000).freeText, QString::fromUtf8("1,23 Go libres"));
}
