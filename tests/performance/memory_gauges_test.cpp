/*
 * Tests how MemoryGauges turns memory counters and a processor share into four gauges: memory,
 * processor, applications and compressed memory. Each gauge has a fraction, a main French text and
 * a sub text. Other tests cover percentages that cut off the fraction, a zero total that divides
 * by one instead, unreadable counters shown as zero, and counts at the 64-bit limit that saturate
 * rather than wrap.
 */
#include "models/performance/memory_gauges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// 2^30 = 1,073,741,824 bytes.
constexpr std::uint64_t GiB = 1ULL << 30;

// Byte texts use decimal units with a comma. 16 GiB = 17,179,869,184 bytes shows as "17,18 Go", 6
// GiB = 6,442,450,944 shows as "6,44 Go", and GiB/10+1 = 107,374,183 shows as "107,4 Mo".
TEST(MemoryGauges, FourFiguresInOrderWithTheirTexts) {
    // 16 GiB of which 9.6 GiB (to the byte above) are used: 60 %.
    const MemoryStats stats {16 * GiB, 6 * GiB, 3 * GiB + GiB / 2, GiB / 10 + 1, 4 * GiB};
    // A processor share of 0.4567 shows as "45 %", not 46, because the percentage is cut, not
    // rounded.
    const auto figures = MemoryGauges::figures(stats, 0.4567);

    EXPECT_EQ(figures[0].title, "Mémoire");
    EXPECT_NEAR(figures[0].value, 0.6, 1e-9);
    EXPECT_EQ(figures[0].main, "60 %");
    EXPECT_EQ(figures[0].sub, MemoryGauges::bytes(MemoryGauges::used(stats)) + " sur " + "17,18 Go");

    EXPECT_EQ(figures[1].title, "Processeur");
    EXPECT_DOUBLE_EQ(figures[1].value, 0.4567);
    EXPECT_EQ(figures[1].main, "45 %");
    EXPECT_EQ(figures[1].sub, "utilisé en ce moment");

    EXPECT_EQ(figures[2].title, "Applis");
    EXPECT_DOUBLE_EQ(figures[2].value, 6.0 / 16);
    EXPECT_EQ(figures[2].main, "6,44 Go");
    EXPECT_EQ(figures[2].sub, "mémoire des applis");

    EXPECT_EQ(figures[3].title, "Compressée");
    // The tolerance covers the one extra byte in GiB / 10 + 1.
    EXPECT_NEAR(figures[3].value, 0.1 / 16, 1e-3);
    EXPECT_EQ(figures[3].main, "107,4 Mo");
    EXPECT_EQ(figures[3].sub, "mise de côté par macOS");
}

// 0.9999 gives 99, not 100, and NaN falls back to 0.
TEST(MemoryGauges, PercentagesTakeTheWholePart) {
    EXPECT_EQ(MemoryGauges::percent(0.28999999), "28 %");
    EXPECT_EQ(MemoryGauges::percent(0.9999), "99 %");
    EXPECT_EQ(MemoryGauges::percent(1.0), "100 %");
    EXPECT_EQ(MemoryGauges::percent(0), "0 %");
    EXPECT_EQ(MemoryGauges::percent(std::numeric_limits<double>::quiet_NaN()), "0 %");
}

// With no total, the apps and compressed gauges keep their raw byte counts, 5000 and 3000, as
// their values.
TEST(MemoryGauges, NoTotalGivesAnEmptyMemoryGaugeAndDividesTheOthersByOne) {
    const MemoryStats stats {0, 5000, 0, 3000, 0};
    const auto figures = MemoryGauges::figures(stats, 0);
    EXPECT_EQ(figures[0].value, 0);
    EXPECT_EQ(figures[0].main, "0 %");
    EXPECT_EQ(figures[2].value, 5000);
    EXPECT_EQ(figures[3].value, 3000);
}

TEST(MemoryGauges, UnreadableCountersShowZeroBesideTheTotal) {
    const MemoryStats stats {16 * GiB, 0, 0, 0, 0};
    const auto figures = MemoryGauges::figures(stats, 0);
    EXPECT_EQ(figures[0].main, "0 %");
    EXPECT_EQ(figures[0].sub, "Zéro Ko sur 17,18 Go");
    EXPECT_EQ(figures[2].main, "Zéro Ko");
}

// used() stops at the maximum instead of wrapping. bytes() treats any count past the int64 range
// as the int64 maximum, so the text never turns negative.
TEST(MemoryGauges, HugeCountsStayWithinSixtyFourBits) {
    constexpr auto max = std::numeric_limits<std::uint64_t>::max();
    const MemoryStats stats {max, max, max, max, 0};
    EXPECT_EQ(MemoryGauges::used(stats), max);
    EXPECT_EQ(MemoryGauges::bytes(max), MemoryGauges::bytes(std::numeric_limits<std::int64_t>::max()));
    EXPECT_FALSE(MemoryGauges::bytes(max).startsWith('-'));
    EXPECT_EQ(MemoryGauges::figures(stats, 0)[0].main, "100 %");
}

} // namespace
