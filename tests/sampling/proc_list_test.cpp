#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "core/sampling/proc_list.h"
#include "fake_proc.h"
#include "support/open_watch.h"

namespace {

// The engine's listing over a fake /proc: units, names, owners and grouping end to end.
TEST(ProcListOverProc, GroupsTheListedProcesses) {
    TempTree tree;
    FakeProc proc(tree);
    tree.file("Applications/Notes.app/Contents/Info.plist",
              R"(<?xml version="1.0"?><plist version="1.0"><dict><key>CFBundleDisplayName</key>)"
              R"(<string>Mes notes</string></dict></plist>)");
    std::string notes = tree.path("Applications/Notes.app");
    long kib = ::sysconf(_SC_PAGESIZE) / 1024;
    proc.uptime(500);
    proc.add({.pid = 10, .uid = 0, .residentPages = 100, .exe = notes + "/Contents/MacOS/Notes"});
    proc.add({.pid = 11, .uid = 65534, .residentPages = 50, .exe = notes + "/Contents/XPCServices/Helper.xpc/Helper"});
    proc.add({.pid = 12, .shortName = "mdworker_shared", .uid = 0, .residentPages = 20});
    proc.add({.pid = 13, .shortName = "kworker/0:1", .kernelThread = true});

    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    roots.proc = proc.root();
    roots.userName = "nobody";

    auto processes = ProcList::all(roots);
    ASSERT_EQ(processes.size(), 3u);
    EXPECT_EQ(processes[0].rss, std::uint64_t(100 * kib * 1024));
    EXPECT_EQ(processes[0].user, "root");
    EXPECT_EQ(processes[0].name, "Notes");
    EXPECT_EQ(processes[2].name, "mdworker_shared");

    auto apps = ProcList::apps(6, roots);
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].id, notes);
    EXPECT_EQ(apps[0].name, "Mes notes");
    EXPECT_EQ(apps[0].appPath, notes);
    EXPECT_EQ(apps[0].rss, std::uint64_t(150 * kib * 1024));
    EXPECT_EQ(apps[0].pids, (std::vector<std::int32_t>{10, 11}));
    EXPECT_TRUE(apps[0].isMine) << "its second process runs as nobody";
    EXPECT_EQ(apps[1].name, "Indexation Spotlight");
    EXPECT_FALSE(apps[1].isMine);
    EXPECT_TRUE(ProcList::apps(0, roots).empty());
}

// Another user's process has no readable executable link: its short name, which that user
// chooses, names it, and never leads to a bundle (whose information the monitor would read).
TEST(ProcListOverProc, AShortNameNeverLeadsToABundle) {
    TempTree tree;
    FakeProc proc(tree);
    tree.file("E.app/Contents/Info.plist",
              R"(<?xml version="1.0"?><plist version="1.0"><dict><key>CFBundleName</key>)"
              R"(<string>Chosen</string></dict></plist>)");
    const std::string shortName = tree.path("E.app") + "/x";
    proc.uptime(500);
    proc.add({.pid = 20, .shortName = shortName, .uid = 0, .startTicks = 77, .residentPages = 10});
    proc.add({.pid = 21, .shortName = "E.app", .uid = 0, .residentPages = 5});

    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    roots.proc = proc.root();
    roots.userName = "root";

    auto processes = ProcList::all(roots);
    ASSERT_EQ(processes.size(), 2u);
    EXPECT_EQ(processes[0].name, shortName) << "a short name is not a path to cut";
    EXPECT_FALSE(processes[0].isExecutablePath);
    EXPECT_EQ(processes[0].startTicks, 77u);

    auto apps = ProcList::apps(6, roots);
    ASSERT_EQ(apps.size(), 2u);
    for (const AppUsage& app : apps) {
        EXPECT_FALSE(app.appPath) << app.id;
        EXPECT_NE(app.name, "Chosen");
    }
    EXPECT_EQ(apps[0].id, shortName);
    EXPECT_EQ(apps[0].name, shortName);
    EXPECT_EQ(apps[1].id, "E.app");
}

// A bundle's lists are read when it is first seen, and again only once a minute has passed and
// one of its processes runs a changed file: an update read at once, or a program touched over and
// over, would have the monitor read the lists at every sample. Meanwhile the program keeps the
// name it had.
TEST(ProcListOverProc, ReadsABundleAgainOnlyAMinutePastAChange) {
    TempTree tree;
    FakeProc proc(tree);
    auto info = [&](const std::string& name) {
        return tree.file("Applications/Notes.app/Contents/Info.plist",
                         R"(<?xml version="1.0"?><plist version="1.0"><dict><key>CFBundleName</key><string>)" +
                             name + "</string></dict></plist>");
    };
    const std::string infoPath = info("Avant");
    const std::string executable = tree.file("Applications/Notes.app/Contents/MacOS/Notes", "first build");
    proc.uptime(500);
    proc.add({.pid = 10, .uid = 0, .residentPages = 100, .exe = executable});
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    roots.proc = proc.root();
    roots.userName = "root";
    std::chrono::steady_clock::time_point now {};
    const auto start = now;
    BundleNames names([](const std::string& bundle) { return ProcList::friendlyName(bundle, {}); },
                      BundleNames::defaultMaxBytes, [&] { return now; });
    OpenWatch watch;
    watch.watch(infoPath);
    auto sample = [&](std::chrono::seconds at) {
        now = start + at;
        auto apps = ProcList::apps(6, roots, names);
        EXPECT_EQ(apps.size(), 1u);
        return apps.empty() ? AppUsage {} : apps[0];
    };

    EXPECT_EQ(sample(std::chrono::seconds(0)).name, "Avant");
    EXPECT_TRUE(watch.anyOpened());
    info("Après");
    watch.anyOpened();   // the writing
    EXPECT_EQ(sample(std::chrono::seconds(10)).name, "Avant");
    EXPECT_FALSE(watch.anyOpened()) << "the executable has not changed: its bundle is not read again";

    // An update replaces the executable while the first build still runs. (The fake's exe link
    // cannot lead to a removed file as the kernel's does: the first build is moved aside.)
    const std::string firstBuild = tree.path("Applications/Notes.app/Contents/MacOS/Notes (1)");
    ASSERT_EQ(::rename(executable.c_str(), firstBuild.c_str()), 0);
    tree.file("Applications/Notes.app/Contents/MacOS/Notes", "second build");
    proc.add({.pid = 10, .uid = 0, .residentPages = 100, .exe = firstBuild});
    proc.add({.pid = 11, .uid = 0, .residentPages = 80, .exe = executable});
    const AppUsage updated = sample(std::chrono::seconds(20));
    EXPECT_EQ(updated.pids, (std::vector<std::int32_t> {10, 11}));
    EXPECT_EQ(updated.name, "Avant");
    for (int second = 22; second < 60; second += 2) {
        ASSERT_EQ(::chmod(executable.c_str(), second % 4 ? 0755 : 0700), 0);
        EXPECT_EQ(sample(std::chrono::seconds(second)).name, "Avant") << "at " << second << " s";
    }
    EXPECT_FALSE(watch.anyOpened()) << "updated and touched within the minute: not read";

    EXPECT_EQ(sample(std::chrono::seconds(60)).name, "Après");
    EXPECT_TRUE(watch.anyOpened());
    EXPECT_EQ(sample(std::chrono::seconds(600)).name, "Après");
    EXPECT_FALSE(watch.anyOpened()) << "nothing changed since the read";
}

TEST(ProcListLive, ListsThisProcess) {
    bool found = false;
    for (const auto& p : ProcList::all())
        if (p.pid == ::getpid()) found = !p.path.empty() && p.rss > 0;
    EXPECT_TRUE(found);
}

} // namespace
