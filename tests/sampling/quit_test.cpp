#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/sampling/app_usage.h"
#include "core/sampling/proc_list.h"
#include "fake_proc.h"
#include "platform/file_io.h"
#include "platform/process_signal.h"

namespace {

// A child of this test that waits for signals with the default terminate action. The parent
// goes on only once the child is ready, so a signal is either sent or not, never raced.
pid_t startChild() {
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGTERM, SIG_DFL);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGTERM);
        ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
        ::close(ready[0]);
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    return pid;
}

// The signal that ended the child. A fatal signal fixes the exit cause when it is sent, so a
// SIGKILL sent afterwards cannot hide a SIGTERM sent earlier.
int endingSignal(pid_t pid) {
    ::kill(pid, SIGKILL);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status)) return 0;
    return WTERMSIG(status);
}

// The start time of a live process of this machine, as the lister reads it.
std::optional<std::uint64_t> startOf(pid_t pid) {
    auto stat = platform::readSmallFile("/proc/" + std::to_string(pid) + "/stat", 4096);
    return stat ? platform::startTicksInStat(*stat) : std::nullopt;
}

// The user `uid` running the program on the process table `proc` (this machine's by default).
SystemRoots runningAs(uid_t uid, const std::string& proc = "/proc") {
    SystemRoots roots;
    roots.proc = proc;
    roots.uid = uid;
    return roots;
}

// The group of `pids` as the lister gathers it from this machine's /proc.
AppUsage gathered(const std::vector<pid_t>& pids) {
    std::vector<ProcInfo> members;
    for (const ProcInfo& process : ProcList::all())
        if (std::find(pids.begin(), pids.end(), process.pid) != pids.end()) members.push_back(process);
    for (ProcInfo& member : members) member.path = member.name = "sleeper";   // one group
    auto groups = ProcList::group(members, "me", 1);
    if (groups.empty()) return {};
    groups[0].isMine = true;
    return groups[0];
}

TEST(AppUsageQuit, SignalsTheUsersProcessesButNeverItself) {
    for (std::optional<std::string> bundle : {std::optional<std::string>(), std::optional<std::string>("/Applications/X.app")}) {
        pid_t first = startChild(), second = startChild();
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        AppUsage app{"x", "x", bundle, 0, 0, {first, ::getpid(), second}, true,
                     {startOf(first), startOf(::getpid()), startOf(second)}};
        ASSERT_TRUE(app.startTicks[0] && app.startTicks[1] && app.startTicks[2]);
        app.quit();   // this test would end here if it signalled its own process
        EXPECT_EQ(endingSignal(first), SIGTERM);
        EXPECT_EQ(endingSignal(second), SIGTERM);
    }
}

TEST(AppUsageQuit, LeavesOtherUsersGroupsAlone) {
    pid_t child = startChild();
    ASSERT_GT(child, 0);
    AppUsage app{"x", "x", std::nullopt, 0, 0, {child}, false, {startOf(child)}};
    app.quit();
    EXPECT_EQ(endingSignal(child), SIGKILL);
}

// The ids are gathered when the list is sampled and signalled only when the user confirms; in
// between, a process may end and its id go to another program.
TEST(AppUsageQuit, SignalsOnlyAProcessStillStartedWhenGathered) {
    pid_t running = startChild(), ended = startChild();
    ASSERT_GT(running, 0);
    ASSERT_GT(ended, 0);
    AppUsage app = gathered({running, ended});
    ASSERT_EQ(app.pids.size(), 2u);
    ASSERT_EQ(app.startTicks.size(), 2u);
    EXPECT_EQ(app.startTicks[0], startOf(app.pids[0]));
    EXPECT_EQ(endingSignal(ended), SIGKILL);   // ended and reaped: its id is free for anyone

    EXPECT_EQ(app.quit(::getpid(), runningAs(::getuid())), (std::vector<std::int32_t>{running}));
    EXPECT_EQ(endingSignal(running), SIGTERM);
    EXPECT_TRUE(app.quit(::getpid(), runningAs(::getuid())).empty()) << "both ended now";
}

TEST(AppUsageQuit, LeavesAProcessWhoseStartTimeIsUnknownOrChanged) {
    TempTree tree;
    FakeProc proc(tree);
    pid_t child = startChild();
    ASSERT_GT(child, 0);
    auto started = startOf(child);
    ASSERT_TRUE(started);
    // The same id now started later: another program, as far as the fixture tells.
    constexpr unsigned user = 501;
    proc.add({.pid = child, .uid = user, .realUid = user, .startTicks = *started + 1, .exe = "/bin/other"});

    AppUsage app{"x", "x", std::nullopt, 0, 0, {child}, true, {started}};
    EXPECT_TRUE(app.quit(::getpid(), runningAs(user, proc.root())).empty());
    app.startTicks = {std::nullopt};
    EXPECT_TRUE(app.quit(::getpid(), runningAs(::getuid())).empty());
    app.startTicks = {};
    EXPECT_TRUE(app.quit(::getpid(), runningAs(::getuid())).empty());
    proc.add({.pid = child, .uid = user, .realUid = user, .startTicks = *started, .exe = "/bin/other"});
    app.startTicks = {started};
    EXPECT_EQ(app.quit(::getpid(), runningAs(user, proc.root())), (std::vector<std::int32_t>{child}))
        << "the fixture agrees again";
    EXPECT_EQ(endingSignal(child), SIGTERM);
}

// Root's process and another user's of the same name form one group, which is root's too. The
// process table tells who owns what, and the running user is handed in: the test plays root,
// or the other user, whoever runs it (the children are all its own, so the signals would go).
TEST(AppUsageQuit, SignalsOnlyTheRunningUsersOwnProcessesWhoeverRunsIt) {
    constexpr unsigned root = 0, other = 1000;
    struct Owner {
        unsigned real, effective;
    };
    // Root's own, the other user's own, the other user's running a set-user-id program, and
    // root's having taken the other user's rights for a while.
    const Owner owners[] = {{root, root}, {other, other}, {other, root}, {root, other}};
    struct Case {
        unsigned running;
        std::vector<std::size_t> signalled;   // indexes into `owners`
    };
    for (const Case& c : {Case{root, {0}}, Case{other, {1}}}) {
        TempTree tree;
        FakeProc proc(tree);
        AppUsage app{"zzsleep", "zzsleep", std::nullopt, 0, 0, {}, true, {}};
        for (const Owner& owner : owners) {
            pid_t child = startChild();
            ASSERT_GT(child, 0);
            auto started = startOf(child);
            ASSERT_TRUE(started);
            proc.add({.pid = child, .shortName = "zzsleep", .uid = owner.effective, .realUid = owner.real,
                      .startTicks = *started});
            app.pids.push_back(child);
            app.startTicks.push_back(started);
        }
        std::vector<std::int32_t> expected;
        for (std::size_t i : c.signalled) expected.push_back(app.pids[i]);

        EXPECT_EQ(app.quit(::getpid(), runningAs(c.running, proc.root())), expected) << "running as " << c.running;
        for (std::size_t i = 0; i < app.pids.size(); ++i) {
            const bool reached = std::find(c.signalled.begin(), c.signalled.end(), i) != c.signalled.end();
            EXPECT_EQ(endingSignal(app.pids[i]), reached ? SIGTERM : SIGKILL) << "running as " << c.running << ", process " << i;
        }
    }
}

TEST(AppUsageQuit, NeverSignalsGroupsOrItself) {
    for (pid_t pid : {0, -1, ::getpid()})
        EXPECT_FALSE(platform::signalIfStartedAt(pid, startOf(::getpid()).value_or(0), ::getuid(), SIGTERM, "/proc"))
            << pid;
}

TEST(ProcessStartTime, ReadsField22AfterTheLastParenthesis) {
    struct Case {
        std::string stat;
        std::optional<std::uint64_t> start;
    };
    const std::string tail = " S 1 2 3 0 -1 4194560 120 0 3 0 10 20 0 0 20 0 1 0 98765 9000000 12 1 1\n";
    const Case cases[] = {
        {"42 (sleep)" + tail, 98765},
        {"42 (a b) c)" + tail, 98765},
        {"42 (x) 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25)" + tail, 98765},
        {"42 ()" + tail, 98765},
        {"42 (x) S 1 2 3 0 -1 4194560 120 0 3 0 10 20 0 0 20 0 1 0", std::nullopt},
        {"42 (x) S 1 2 3 0 -1 4194560 120 0 3 0 10 20 0 0 20 0 1 0 -5 9", std::nullopt},
        {"42 x S 1 2 3 0 -1 4194560 120 0 3 0 10 20 0 0 20 0 1 0 98765 9", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::startTicksInStat(c.stat), c.start) << c.stat;
}

TEST(AppUsageQuit, TargetsOnlyPositiveForeignPids) {
    AppUsage app{"x", "x", std::nullopt, 0, 0, {0, -1, 501, -77, 1234, 502}, true, {}};
    EXPECT_EQ(app.signalTargets(1234), (std::vector<std::int32_t>{501, 502}));
    app.isMine = false;
    EXPECT_TRUE(app.signalTargets(1234).empty());
}

} // namespace
