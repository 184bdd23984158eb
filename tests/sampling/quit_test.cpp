#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "core/sampling/app_usage.h"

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

TEST(AppUsageQuit, SignalsTheUsersProcessesButNeverItself) {
    for (std::optional<std::string> bundle : {std::optional<std::string>(), std::optional<std::string>("/Applications/X.app")}) {
        pid_t first = startChild(), second = startChild();
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        AppUsage app{"x", "x", bundle, 0, 0, {first, ::getpid(), second}, true};
        app.quit();   // this test would end here if it signalled its own process
        EXPECT_EQ(endingSignal(first), SIGTERM);
        EXPECT_EQ(endingSignal(second), SIGTERM);
    }
}

TEST(AppUsageQuit, LeavesOtherUsersGroupsAlone) {
    pid_t child = startChild();
    ASSERT_GT(child, 0);
    AppUsage app{"x", "x", std::nullopt, 0, 0, {child}, false};
    app.quit();
    EXPECT_EQ(endingSignal(child), SIGKILL);
}

TEST(AppUsageQuit, TargetsOnlyPositiveForeignPids) {
    AppUsage app{"x", "x", std::nullopt, 0, 0, {0, -1, 501, -77, 1234, 502}, true};
    EXPECT_EQ(app.signalTargets(1234), (std::vector<std::int32_t>{501, 502}));
    app.isMine = false;
    EXPECT_TRUE(app.signalTargets(1234).empty());
}

} // namespace
