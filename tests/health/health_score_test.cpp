/*
 * Checks Health::score against a table of inputs and expected scores, plus Health::diskUsedRatio
 * on its own. Each input holds disk capacity and free bytes, memory stats and optional junk bytes.
 * PrintTo and the name generator label each case by its name, both in failure output and in test
 * names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

#include "core/health/health_score.h"

namespace {

constexpr std::int64_t GB = 1'000'000'000;

// Splits `used` into an app half, a compressed quarter and a wired remainder, so the three always
// add up to `used`. For example, 75 gives 37 + 18 + 20.
MemoryStats memoryUsing(std::uint64_t used, std::uint64_t total) {
    MemoryStats m;
    m.total = total;
    m.app = used / 2;
    m.wired = used - used / 2 - used / 4;
    m.compressed = used / 4;
    m.cached = total;  // cached files never count as used
    return m;
}

struct ScoreCase {
    const char* name;
    Health::Inputs inputs;
    int expected;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class HealthScore : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(HealthScore, MatchesTheBands) {
    EXPECT_EQ(Health::score(GetParam().inputs), GetParam().expected);
}

// The expected scores show what each part costs. Disk at 80 % used costs 20, memory costs nothing
// at 75 % but 4 at 80 %, and junk of 2.25 GB costs 4, 7.75 GB costs 15, with a cap of 20. A total
// below 5 reads 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, HealthScore,
    ::testing::Values(
        ScoreCase {"nothing_measured_yet", {}, 100},
        ScoreCase {"disk_80_percent_memory_at_75", {100 * GB, 20 * GB, memoryUsing(75, 100), std::nullopt}, 80},
        ScoreCase {"disk_80_percent_memory_low", {100 * GB, 20 * GB, memoryUsing(30, 100), std::nullopt}, 80},
        ScoreCase {"disk_at_60_percent_costs_nothing", {100 * GB, 40 * GB, {}, std::nullopt}, 100},
        ScoreCase {"memory_at_80_percent", {0, 0, memoryUsing(80, 100), std::nullopt}, 96},
        ScoreCase {"junk_2_25_gb_rounds_up", {0, 0, {}, 2'250'000'000}, 96},
        ScoreCase {"junk_7_75_gb_half_rounds_away_from_zero", {0, 0, {}, 7'750'000'000}, 85},
        ScoreCase {"junk_penalty_capped_at_20", {0, 0, {}, 15 * GB}, 80},
        ScoreCase {"junk_of_zero_is_no_penalty", {0, 0, {}, 0}, 100},
        ScoreCase {"everything_full", {100 * GB, 0, memoryUsing(100, 100), 11 * GB}, 20},
        ScoreCase {"raw_score_below_5_reads_5", {100 * GB, 0, memoryUsing(300, 100), 11 * GB}, 5},
        ScoreCase {"unknown_disk_capacity_costs_nothing", {0, 5 * GB, {}, std::nullopt}, 100},
        ScoreCase {"memory_unknown_total_costs_nothing", {0, 0, memoryUsing(50, 0), std::nullopt}, 100},
        // The used-memory sum stops at the top of the range instead of wrapping to a tiny number.
        ScoreCase {"memory_sum_saturates", {0, 0, MemoryStats {100, UINT64_MAX, 2, 0, 0}, std::nullopt}, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DiskUsedRatio, IsTheUsedShareOfTheCapacity) {
    struct Case {
        std::int64_t total, free;
        double expected;
    };
    // A capacity of zero gives 0 whatever the free figure is; a capacity of 4 with 1 free gives 3
    // / 4 = 0.75.
    for (const Case& c : {Case {0, 0, 0.0}, Case {0, 7, 0.0}, Case {100, 20, 0.8}, Case {100, 100, 0.0},
                          Case {100, 0, 1.0}, Case {4, 1, 0.75}})
        EXPECT_DOUBLE_EQ(Health::diskUsedRatio(c.total, c.free), c.expected) << c.total << " " << c.free;
}

TEST(DiskUsedRatio, NonsenseFiguresDoNotOverflow) {
    // A result near 2 means (total − free) / total is computed without integer wrap-around: (MAX −
    // MIN) / MAX ≈ 2.
    EXPECT_NEAR(Health::diskUsedRatio(INT64_MAX, INT64_MIN), 2.0, 1e-9);
}

} // namespace
