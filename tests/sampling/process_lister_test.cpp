/*
 * Drives ProcessLister over process tables that FakeProc writes under a TempTree and checks the
 * rows it returns: pid order, user name, resident size in KiB, executable path, file version and
 * processor share. The share depends on earlier calls: the first listing of a process gives its
 * lifetime average, and later listings give the rate since the last measured sample. Tests that
 * check it must therefore set uptime and counters in sequence. Each test gets a fresh tree and
 * lister from the fixture. One test adds a second lister and a second tree to show that samples
 * are kept per lister and per tree.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <thread>

#include "fake_proc.h"
#include "platform/process_lister.h"

namespace {

using platform::ProcessLister;
using platform::ProcessRow;

// At 100 ticks a second, 5000 cpuTicks are 50 s of processor time, and startTicks 1000 is a start
// 10 s after boot.
constexpr long ticksPerSecond = 100;
// With 4096-byte pages, residentKiB is pages times 4: 256 pages give 1024 KiB and 3 pages give 12
// KiB.
constexpr long pageSize = 4096;
// A uid with no user name, which the lister reports as its decimal number.
constexpr unsigned unknownUid = 3999999;

class ProcessListerTest : public testing::Test {
protected:
    // Returns the row for pid, or nullptr when the listing has none.
    const ProcessRow* row(const std::vector<ProcessRow>& rows, int pid) {
        for (const auto& r : rows)
            if (r.pid == pid) return &r;
        return nullptr;
    }
    // The order of declaration matters: FakeProc is built on the tree declared before it, and
    // members are initialised in declaration order.
    TempTree tree;
    FakeProc proc{tree};
    ProcessLister lister{ticksPerSecond, pageSize};
};

TEST_F(ProcessListerTest, YieldsTheFiveColumns) {
    proc.uptime(1000);
    proc.add({.pid = 300, .shortName = "editor", .uid = 0, .startTicks = 7000, .residentPages = 256,
              .exe = "/opt/Some App.app/Contents/MacOS/Some App"});
    // The short name holds spaces and parentheses, and this process has no executable link, so the
    // name becomes the row's path unchanged.
    proc.add({.pid = 12, .shortName = "odd (name) x", .uid = unknownUid, .startTicks = 123, .residentPages = 3});
    // The link ends in " (deleted)", and the row's path comes back without that suffix.
    proc.add({.pid = 40, .shortName = "updated", .uid = 0, .exe = "/usr/bin/updated (deleted)"});
    proc.add({.pid = 41, .shortName = "line\nbreak", .uid = 0, .exe = "/tmp/we\xffird\nname"});

    auto rows = lister.list(proc.root());
    ASSERT_EQ(rows.size(), 4u);
    // Pids 12, 40, 41 and 300 were added out of order.
    EXPECT_EQ(rows[0].pid, 12) << "rows come in pid order";
    EXPECT_EQ(rows[0].user, std::to_string(unknownUid));
    EXPECT_EQ(rows[0].residentKiB, 12u);
    EXPECT_EQ(rows[0].path, "odd (name) x") << "no executable link: the short name";
    EXPECT_FALSE(rows[0].isExecutablePath);
    EXPECT_EQ(rows[0].startTicks, 123u);
    EXPECT_EQ(rows[1].path, "/usr/bin/updated") << "a replaced program still counts as itself";
    EXPECT_EQ(rows[2].path, "/tmp/we\xffird\nname");
    EXPECT_EQ(rows[3].pid, 300);
    EXPECT_EQ(rows[3].user, "root") << "the effective user, not the real one";
    EXPECT_EQ(rows[3].residentKiB, 1024u);
    EXPECT_EQ(rows[3].path, "/opt/Some App.app/Contents/MacOS/Some App");
    EXPECT_EQ(rows[3].startTicks, 7000u);
    // Rows 1 to 3 have an executable link, so their paths count as executable paths; row 0 fell
    // back to its short name.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_TRUE(rows[i].isExecutablePath) << rows[i].pid;
}

TEST_F(ProcessListerTest, SkipsKernelThreadsVanishedAndForeignEntries) {
    proc.uptime(1000);
    proc.add({.pid = 1, .exe = "/sbin/init"});
    proc.add({.pid = 2, .shortName = "kthreadd", .kernelThread = true});
    tree.dir("proc/77");                                              // ended before its stat was read
    tree.file("proc/78/stat", "78 (half) S 1 78 78 0 -1 0 0 0 0 0 1 1 0 0 20 0 1 0 5 1 1\n");   // no status
    // A stat line cut short before the fields the lister reads, with a status file present.
    tree.file("proc/79/stat", "79 (cut) S 1\n");
    tree.file("proc/79/status", "Uid:\t0\t0\t0\t0\n");
    // Directory names that are not a usable pid: self, a name with letters, zero and a number too
    // large.
    tree.dir("proc/self");
    tree.dir("proc/12abc");
    tree.dir("proc/0");
    tree.dir("proc/99999999999");
    tree.file("proc/meminfo", "MemTotal: 1 kB\n");

    auto rows = lister.list(proc.root());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pid, 1);
    // A table root that does not exist yields no rows.
    EXPECT_TRUE(lister.list(tree.path("no-such-proc")).empty());
}

TEST_F(ProcessListerTest, ShareIsRecentAfterTheFirstSample) {
    // Started at 10 s, 50 s of processor time by 110 s: 50 % over its lifetime.
    proc.uptime(110);
    proc.add({.pid = 5, .cpuTicks = 5000, .startTicks = 1000, .exe = "/bin/worker"});
    EXPECT_DOUBLE_EQ(row(lister.list(proc.root()), 5)->cpuPercent, 50.0);

    // 3 s of processor time in the 2 s since: one and a half processors.
    proc.uptime(112);
    proc.add({.pid = 5, .cpuTicks = 5300, .startTicks = 1000, .exe = "/bin/worker"});
    EXPECT_DOUBLE_EQ(row(lister.list(proc.root()), 5)->cpuPercent, 150.0);

    // Too soon to measure: the last share stands, and the next interval starts from 112 s.
    proc.uptime(112.2);
    proc.add({.pid = 5, .cpuTicks = 5320, .startTicks = 1000, .exe = "/bin/worker"});
    // The 0.2 s sample is not taken as the new baseline. At 116 s, the 100 ticks since 5300 over 4
    // s give 25 %, not a share measured from 5320.
    EXPECT_DOUBLE_EQ(row(lister.list(proc.root()), 5)->cpuPercent, 150.0);
    proc.uptime(116);
    proc.add({.pid = 5, .cpuTicks = 5400, .startTicks = 1000, .exe = "/bin/worker"});
    EXPECT_DOUBLE_EQ(row(lister.list(proc.root()), 5)->cpuPercent, 25.0);

    // The same pid with another start time is another process: lifetime average again.
    proc.uptime(120);
    proc.add({.pid = 5, .cpuTicks = 100, .startTicks = 11000, .exe = "/bin/other"});
    // Start 11000 ticks is 110 s, so at 120 s this process has had 1 s of processor time in 10 s
    // of life.
    EXPECT_DOUBLE_EQ(row(lister.list(proc.root()), 5)->cpuPercent, 10.0);

    // A counter that went back counts as no processor time.
    proc.uptime(124);
    proc.add({.pid = 5, .cpuTicks = 50, .startTicks = 11000, .exe = "/bin/other"});
    // 50 ticks is below the previous 100.
    EXPECT_DOUBLE_EQ(row(lister.list(proc.root()), 5)->cpuPercent, 0.0);
}

TEST_F(ProcessListerTest, ListersAndTreesKeepTheirOwnSamples) {
    proc.uptime(110);
    proc.add({.pid = 5, .cpuTicks = 5000, .startTicks = 1000});
    FakeProc other(tree, "proc2");
    other.uptime(110);
    other.add({.pid = 5, .cpuTicks = 1000, .startTicks = 1000});
    // First sample of pid 5 in proc, at 110 s; other has not been listed yet.
    lister.list(proc.root());

    proc.uptime(112);
    proc.add({.pid = 5, .cpuTicks = 5100, .startTicks = 1000});
    // 1000 ticks is 10 s over the 100 s since the 10 s start, which gives 10 %.
    EXPECT_DOUBLE_EQ(lister.list(other.root())[0].cpuPercent, 10.0) << "first sample of that tree";
    // 100 ticks, or 1 s, in the 2 s since this tree's sample at 110 s.
    EXPECT_DOUBLE_EQ(lister.list(proc.root())[0].cpuPercent, 50.0);
    ProcessLister fresh(ticksPerSecond, pageSize);
    // A new lister has no samples: 51 s over the 102 s since the start.
    EXPECT_DOUBLE_EQ(fresh.list(proc.root())[0].cpuPercent, 5100.0 / 102.0);
}

TEST_F(ProcessListerTest, WithoutAClockEveryShareIsZero) {
    proc.add({.pid = 5, .cpuTicks = 5000, .startTicks = 1000, .exe = "/bin/worker"});
    auto rows = lister.list(proc.root());
    ASSERT_EQ(rows.size(), 1u);
    // No uptime was written, so there is no clock to measure against and the share is 0.
    EXPECT_EQ(rows[0].cpuPercent, 0.0);
}

// The version of the file the process runs: what a bundle's names are kept for.
TEST_F(ProcessListerTest, TellsTheVersionOfTheExecutable) {
    proc.uptime(100);
    const std::string tool = tree.file("bin/tool", "build");
    proc.add({.pid = 1, .exe = tool});
    proc.add({.pid = 2, .exe = tree.path("bin/missing")});
    proc.add({.pid = 3, .shortName = "foreign"});

    // The expected version is device, inode and change time, read with stat from the same file the
    // lister examines.
    struct stat st {};
    ASSERT_EQ(::stat(tool.c_str(), &st), 0);
    auto rows = lister.list(proc.root());
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].executable, (platform::FileVersion {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino),
                                                          st.st_ctim.tv_sec, st.st_ctim.tv_nsec}));
    EXPECT_EQ(rows[1].executable, std::nullopt) << "a file that cannot be examined has no version";
    // The link's target is missing, yet the path still counts as an executable path.
    EXPECT_TRUE(rows[1].isExecutablePath);
    EXPECT_EQ(rows[2].executable, std::nullopt) << "no executable link";
}

TEST_F(ProcessListerTest, ConcurrentListingsAgree) {
    proc.uptime(200);
    for (int pid = 1; pid <= 40; ++pid)
        proc.add({.pid = pid, .cpuTicks = std::uint64_t(pid) * 100, .startTicks = 0, .residentPages = pid,
                  .exe = "/bin/p" + std::to_string(pid)});
    std::vector<std::vector<ProcessRow>> results(8);
    std::vector<std::thread> threads;
    // Eight threads share one lister and one tree. Every call sees the same uptime, so the first
    // call takes the lifetime average and later ones, with no time elapsed, keep the last share;
    // the rows therefore agree whatever the order.
    for (auto& result : results) threads.emplace_back([&] { result = lister.list(proc.root()); });
    for (auto& t : threads) t.join();
    for (const auto& result : results) {
        ASSERT_EQ(result.size(), 40u);
        for (const auto& r : result) {
            // pid times 100 ticks is pid seconds over 200 s: pid 40 gives 20 %.
            EXPECT_DOUBLE_EQ(r.cpuPercent, r.pid * 100 / 200.0) << r.pid;
            EXPECT_EQ(r.path, "/bin/p" + std::to_string(r.pid));
        }
    }
}

} // namespace
