#include "support/watchdog.h"

#include <cerrno>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

bool holdsBeforeTheWatchdog(unsigned seconds, const std::function<bool()>& check) {
    std::fflush(nullptr);   // nothing buffered is written twice
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        ::alarm(seconds);   // the default action of SIGALRM ends the child
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
