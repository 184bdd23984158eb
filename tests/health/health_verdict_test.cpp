/*
 * Checks that Health::verdict maps a score to text and colour at each band edge. 85 and above
 * reads Excellent in green, 65–84 reads Bon in amber, 45–64 reads À entretenir in red, and below
 * 45 reads À nettoyer in red.
 */
#include <gtest/gtest.h>

#include "core/health/health_verdict.h"

namespace {

using Health::Rgb;

TEST(HealthVerdict, BandsAndColours) {
    const Rgb green {30, 214, 168}, amber {255, 185, 56}, red {255, 92, 108};
    struct Case {
        int score;
        const char* text;
        Rgb colour;
    };
    for (const Case& c : {Case {100, "Excellent", green}, Case {85, "Excellent", green}, Case {84, "Bon", amber},
                          Case {80, "Bon", amber}, Case {65, "Bon", amber}, Case {64, "À entretenir", red},
                          Case {45, "À entretenir", red}, Case {44, "À nettoyer", red}, Case {20, "À nettoyer", red},
                          Case {5, "À nettoyer", red}}) {
        const Health::Verdict v = Health::verdict(c.score);
        EXPECT_EQ(v.text, c.text) << c.score;
        EXPECT_EQ(v.colour, c.colour) << c.score;
    }
}

} // namespace
