/*
 * Tests how ProcList turns processes into AppUsage rows. enclosingBundle finds the outermost
 * ".app" folder on an executable path. group merges processes by bundle, or else by name, sums
 * their memory and CPU, ranks the rows by resident memory and cuts them to a limit. The process
 * helper gives each ProcInfo start ticks of 1000 plus its pid, so expected start-tick lists can be
 * read off the pids.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/sampling/proc_list.h"
#include "support/temp_tree.h"

namespace {

// The name is the text after the last '/'. When there is no '/', rfind returns npos and npos + 1
// wraps to 0, so the name is the whole path.
ProcInfo process(std::int32_t pid, std::string user, std::uint64_t rss, double cpu, std::string path) {
    ProcInfo p{pid, std::move(user), rss, cpu, "", std::move(path)};
    p.name = p.path.substr(p.path.rfind('/') + 1);
    p.isExecutablePath = true;
    p.startTicks = 1000 + std::uint64_t(pid);
    return p;
}

TEST(EnclosingBundle, FindsTheOutermostApplicationOnThePath) {
    struct Case { std::string path; std::optional<std::string> bundle; };
    for (const Case& c : {
             // Only a component ending in lower-case ".app" counts: "my.apps", "Foo.APP" and
             // "site.application" are not bundles. A bundle nested inside another resolves to the
             // outer one, and a bare name has no bundle.
             Case{"/Applications/Some App.app/Contents/MacOS/Some App", "/Applications/Some App.app"},
             Case{"/Applications/Big.app/Contents/Frameworks/Render.app/Contents/MacOS/Render", "/Applications/Big.app"},
             Case{"/Applications/Tool.app", "/Applications/Tool.app"},
             Case{"/opt/my.apps/Tool.app", "/opt/my.apps/Tool.app"},
             Case{"/Users/demo/Foo.APP/Contents/MacOS/Foo", std::nullopt},
             Case{"/usr/bin/bash", std::nullopt},
             Case{"/opt/site.application/bin/run", std::nullopt},
             Case{"bash", std::nullopt}})
        EXPECT_EQ(ProcList::enclosingBundle(c.path), c.bundle) << c.path;
}

TEST(Grouping, BundleProcessesCountForTheOutermostBundle) {
    // Big and Render both fall under Big.app, giving rss 1000+500=1500 and CPU 1.5+2.0=3.5. zsh
    // lies outside any bundle and forms its own row.
    auto groups = ProcList::group({process(10, "demo", 1000, 1.5, "/Applications/Big.app/Contents/MacOS/Big"),
                                   process(11, "demo", 500, 2.0,
                                           "/Applications/Big.app/Contents/Frameworks/Render.app/Contents/MacOS/Render"),
                                   process(12, "demo", 100, 0.5, "/usr/bin/zsh")},
                                  "demo", 10);
    ASSERT_EQ(groups.size(), 2u);
    // The fields run as id, name, bundle path, memory, CPU, pids, ownership and start ticks.
    EXPECT_EQ(groups[0], (AppUsage{"/Applications/Big.app", "Big", "/Applications/Big.app", 1500, 3.5, {10, 11}, true, {1010, 1011}}));
    EXPECT_EQ(groups[1], (AppUsage{"zsh", "zsh", std::nullopt, 100, 0.5, {12}, true, {1012}}));
}

TEST(Grouping, ProcessesOutsideBundlesGroupByNameAndShowTheirLabel) {
    // Three mdworker_shared processes at different paths share a name and merge into one row of
    // 600. corespotlightd gets the same label but stays a separate group under its own id.
    auto groups = ProcList::group({process(20, "root", 300, 0, "/System/Library/A/mdworker_shared"),
                                   process(21, "root", 200, 0, "/usr/libexec/mdworker_shared"),
                                   process(22, "demo", 100, 1, "/opt/mdworker_shared"),
                                   process(23, "root", 50, 0, "/usr/libexec/corespotlightd"),
                                   process(24, "demo", 40, 0, "/usr/local/bin/my-daemon")},
                                  "demo", 10);
    ASSERT_EQ(groups.size(), 3u);
    // isMine is true because pid 22 runs as demo, even though the other two run as root.
    EXPECT_EQ(groups[0], (AppUsage{"mdworker_shared", "Indexation Spotlight", std::nullopt, 600, 1, {20, 21, 22}, true, {1020, 1021, 1022}}));
    EXPECT_EQ(groups[1], (AppUsage{"corespotlightd", "Indexation Spotlight", std::nullopt, 50, 0, {23}, false, {1023}}));
    EXPECT_EQ(groups[2], (AppUsage{"my-daemon", "my-daemon", std::nullopt, 40, 0, {24}, true, {1024}}));
}

TEST(Grouping, GroupIsMineWhenAnyMemberIsTheUsers) {
    struct Case { std::vector<std::string> owners; bool mine; };
    // Owner matching is exact and case-sensitive, so neither "Demo" nor "demo2" matches "demo".
    for (const Case& c : {Case{{"root", "demo"}, true}, Case{{"demo", "root"}, true}, Case{{"root", "_spotlight"}, false},
                          Case{{"Demo", "demo2"}, false}}) {
        std::vector<ProcInfo> processes;
        for (std::size_t i = 0; i < c.owners.size(); ++i)
            processes.push_back(process(int(i) + 1, c.owners[i], 10, 0, "/bin/tool"));
        auto groups = ProcList::group(processes, "demo", 5);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(groups[0].isMine, c.mine) << c.owners[0] << "," << c.owners[1];
    }
}

TEST(Grouping, RanksByResidentMemoryAndKeepsTheLimit) {
    std::vector<ProcInfo> processes = {process(1, "u", 10, 0, "/bin/small"), process(2, "u", 30, 0, "/bin/big"),
                                       process(3, "u", 20, 0, "/bin/tieA"), process(4, "u", 20, 0, "/bin/tieB"),
                                       process(5, "u", 15, 0, "/bin/small")};
    auto ids = [&](int limit) {
        std::vector<std::string> out;
        for (const auto& g : ProcList::group(processes, "u", limit)) out.push_back(g.id);
        return out;
    };
    // Memory per row is big 30, small 10+15=25, then tieA 20 and tieB 20, with tieA first at equal
    // memory.
    EXPECT_EQ(ids(10), (std::vector<std::string>{"big", "small", "tieA", "tieB"}));
    EXPECT_EQ(ids(2), (std::vector<std::string>{"big", "small"}));
    // A zero or negative limit yields no rows.
    EXPECT_TRUE(ids(0).empty());
    EXPECT_TRUE(ids(-3).empty());
    EXPECT_TRUE(ProcList::group({}, "u", 5).empty());
}

TEST(Grouping, MemorySumsSaturate) {
    // UINT64_MAX - 5 + 100 would wrap to 94, so the sum stops at UINT64_MAX instead.
    auto groups = ProcList::group({process(1, "u", UINT64_MAX - 5, 0, "/bin/a"), process(2, "u", 100, 0, "/bin/a")}, "u", 1);
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].rss, UINT64_MAX);
}

TEST(Grouping, BundleGroupTakesItsNameFromTheBundle) {
    TempTree tree;
    tree.file("Apps/Some App.app/Contents/Info.plist",
              R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
              R"(<key>CFBundleName</key><string>Mon Appli</string></dict></plist>)");
    std::string bundle = tree.path("Apps/Some App.app");
    // parse reads a ps-style line: pid, user, resident size in KiB (2048 becomes 2048*1024 bytes),
    // then CPU with a comma decimal (3,5 becomes 3.5), then a path that may hold spaces. The
    // group's name comes from the bundle's Info.plist.
    auto groups = ProcList::group(ProcList::parse("  312   demo  2048   3,5 " + bundle + "/Contents/MacOS/Some App\n"),
                                  "demo", 6);
    ASSERT_EQ(groups.size(), 1u);
    // The parsed line carries no start time, so the single start-tick entry is nullopt.
    EXPECT_EQ(groups[0], (AppUsage{bundle, "Mon Appli", bundle, 2048 * 1024, 3.5, {312}, true, {std::nullopt}}));
}

TEST(AppUsageValue, EqualityAndHashCoverThePidsAndStartTimesInOrder) {
    AppUsage a{"zsh", "zsh", std::nullopt, 10, 1, {1, 2}, true, {5, 6}};
    AppUsage b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<AppUsage>()(a), std::hash<AppUsage>()(b));
    b.pids = {2, 1};
    EXPECT_NE(a, b);
    EXPECT_NE(std::hash<AppUsage>()(a), std::hash<AppUsage>()(b));
    b = a;
    // The same pids with a different start tick are other processes, so equality and hash must
    // both differ. Reordered pids differ too.
    b.startTicks = {5, 7};   // the same ids, now other processes
    EXPECT_NE(a, b);
    EXPECT_NE(std::hash<AppUsage>()(a), std::hash<AppUsage>()(b));
}

} // namespace
