/*
 * Tests MemoryStats and CpuLoad over fake meminfo and stat files in a temporary tree, plus live
 * reads of this machine. The fixture points SystemRoots.proc at the tree's proc folder, so each
 * test writes a file there and then samples.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/sampling/cpu_load.h"
#include "core/sampling/memory_stats.h"
#include "platform/proc_meminfo.h"
#include "support/temp_tree.h"

namespace {

constexpr std::uint64_t KiB = 1024;

class FakeProcFiles : public testing::Test {
protected:
    SystemRoots roots() const {
        SystemRoots r = SystemRoots::forHome(tree.dir("home"));
        r.proc = tree.path("proc");
        return r;
    }
    TempTree tree;
};

using MemoryStatsTest = FakeProcFiles;

TEST_F(MemoryStatsTest, MapsTheKernelCountersByKey) {
    // Kernel kB figures become bytes. wired is KernelStack+PageTables+SUnreclaim = 100+200+300 =
    // 600 kB, and cached is Active(file)+Inactive(file) = 3000+2000 kB. MemFree and
    // HugePages_Total feed none of the checked fields.
    tree.file("proc/meminfo",
              "MemTotal:       16000000 kB\nMemFree:         1000 kB\nActive(file):    3000 kB\n"
              "Inactive(file):  2000 kB\nAnonPages:       7000 kB\nKernelStack:      100 kB\n"
              "PageTables:       200 kB\nSUnreclaim:       300 kB\nZswap:             50 kB\n"
              "HugePages_Total:      4\n");
    MemoryStats stats = MemoryStats::current(roots());
    EXPECT_EQ(stats.total, 16000000 * KiB);
    EXPECT_EQ(stats.app, 7000 * KiB);
    EXPECT_EQ(stats.wired, 600 * KiB);
    EXPECT_EQ(stats.compressed, 50 * KiB);
    EXPECT_EQ(stats.cached, 5000 * KiB);
}

TEST_F(MemoryStatsTest, MissingKeysCountAsZero) {
    // The garbage line is skipped and the unparsable PageTables counts as zero, so wired is
    // KernelStack's 4 kB alone.
    tree.file("proc/meminfo", "MemTotal: 2048 kB\nAnonPages: 10 kB\nKernelStack: 4 kB\ngarbage line\nPageTables: x kB\n");
    MemoryStats stats = MemoryStats::current(roots());
    EXPECT_EQ(stats.total, 2048 * KiB);
    EXPECT_EQ(stats.app, 10 * KiB);
    EXPECT_EQ(stats.wired, 4 * KiB);
    EXPECT_EQ(stats.compressed, 0u);
    EXPECT_EQ(stats.cached, 0u);
}

TEST_F(MemoryStatsTest, UnreadableCountersLeaveOnlyThePhysicalMemory) {
    ASSERT_GT(platform::physicalMemoryBytes(), 0u);
    // The first pass has no meminfo file; the second puts a folder in its place. Both are
    // unreadable, so total falls back to the platform's physical memory and every other counter is
    // zero.
    for (bool asFolder : {false, true}) {
        if (asFolder) tree.dir("proc/meminfo");
        MemoryStats stats = MemoryStats::current(roots());
        EXPECT_EQ(stats.total, platform::physicalMemoryBytes());
        EXPECT_EQ(stats.app + stats.wired + stats.compressed + stats.cached, 0u);
    }
    // A readable file without MemTotal still supplies its other counters, while total falls back.
    tree.file("proc2/meminfo", "AnonPages: 10 kB\n");
    SystemRoots r = roots();
    r.proc = tree.path("proc2");
    MemoryStats stats = MemoryStats::current(r);
    EXPECT_EQ(stats.total, platform::physicalMemoryBytes()) << "a file without MemTotal";
    EXPECT_EQ(stats.app, 10 * KiB);
}

TEST_F(MemoryStatsTest, HugeFiguresSaturate) {
    // 18014398509481984 kB is 2^54 KiB, which is 2^64 bytes, one past UINT64_MAX. Each wired term
    // fits on its own (2^64 - 1024 bytes), but their sum does not. Active(file) overflows as soon
    // as it is converted.
    tree.file("proc/meminfo", "MemTotal: 18014398509481984 kB\nSUnreclaim: 18014398509481983 kB\n"
                              "KernelStack: 18014398509481983 kB\nActive(file): 18446744073709551615 kB\n");
    MemoryStats stats = MemoryStats::current(roots());
    EXPECT_EQ(stats.total, UINT64_MAX);
    EXPECT_EQ(stats.wired, UINT64_MAX);
    EXPECT_EQ(stats.cached, UINT64_MAX);
}

TEST(MemoryStatsLive, ReadsThisMachine) {
    MemoryStats stats = MemoryStats::current();
    EXPECT_GT(stats.total, 0u);
    EXPECT_LE(stats.app + stats.wired, stats.total);
}

using CpuTicksTest = FakeProcFiles;

TEST_F(CpuTicksTest, ReadsTheFirstCpuLine) {
    struct Case { std::string stat; std::optional<CpuTicks> ticks; };
    for (const Case& c : {
             // The aggregate line folds into four values. With user 100, nice 5, system 40, idle
             // 1000, iowait 20, irq 3, softirq 2 and steal 1, system becomes 40+3+2+1=46 and idle
             // becomes 1000+20=1020. The fourth value takes nice.
             Case{"cpu  100 5 40 1000 20 3 2 1 0 0\ncpu0 50 2 20 500 10 1 1 0 0 0\n", CpuTicks{100, 46, 1020, 5}},
             Case{"cpu 100 5 40 1000\n", CpuTicks{100, 40, 1000, 5}},   // older kernels print fewer columns
             Case{"cpu  18446744073709551615 0 18446744073709551615 7 0 1 0 0\n", CpuTicks{UINT64_MAX, UINT64_MAX, 7, 0}},
             Case{"cpu  100 5 40\n", std::nullopt},
             Case{"cpu  100 5 x 1000\n", std::nullopt},
             Case{"cpu  100 5 40 18446744073709551616\n", std::nullopt},
             Case{"cpu0 100 5 40 1000\n", std::nullopt},
             Case{"intr 1 2 3\ncpu 1 2 3 4\n", std::nullopt},
             Case{"", std::nullopt}}) {
        tree.file("proc/stat", c.stat);
        EXPECT_EQ(CpuLoad::sample(roots()), c.ticks) << c.stat;
    }
    SystemRoots missing = roots();
    missing.proc = tree.path("nowhere");
    // A proc folder that does not exist also yields no sample.
    EXPECT_EQ(CpuLoad::sample(missing), std::nullopt);
}

TEST(CpuBusyFraction, SharesTheElapsedTicks) {
    struct Case { const char* label; CpuTicks previous, current; double fraction; };
    for (const Case& c : {
             // The busy share is busy ticks over busy plus idle ticks, and nice counts as busy.
             // Here user +30, system +10 and nice +10 give 50, and idle adds 60, for 50/110.
             Case{"busy and idle", {100, 50, 1000, 10}, {130, 60, 1060, 20}, 50.0 / 110.0},
             Case{"all busy", {0, 0, 0, 0}, {10, 10, 0, 0}, 1.0},
             Case{"all idle", {5, 5, 5, 5}, {5, 5, 25, 5}, 0.0},
             Case{"no tick elapsed", {5, 5, 5, 5}, {5, 5, 5, 5}, 0.0},
             Case{"user counter went back", {1000, 10, 100, 0}, {20, 20, 110, 0}, 10.0 / 20.0},
             Case{"every counter went back", {1000, 1000, 1000, 1000}, {1, 1, 1, 1}, 0.0},
             Case{"counters near the top", {UINT64_MAX - 10, 0, UINT64_MAX - 30, 0}, {UINT64_MAX, 0, UINT64_MAX, 0},
                  10.0 / 40.0}})
        EXPECT_DOUBLE_EQ(CpuLoad::busyFraction(c.previous, c.current), c.fraction) << c.label;
}

TEST(CpuTicksLive, ThisMachineCountsTicks) {
    auto ticks = CpuLoad::sample();
    ASSERT_TRUE(ticks.has_value());
    EXPECT_GT(ticks->user + ticks->system + ticks->idle, 0u);
}

} // namespace
