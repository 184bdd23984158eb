#include "core/sampling/app_usage.h"

#include <csignal>
#include <unistd.h>

std::vector<std::int32_t> AppUsage::signalTargets(pid_t ownPid) const {
    std::vector<std::int32_t> targets;
    if (!isMine) return targets;
    for (std::int32_t pid : pids)
        if (pid > 0 && pid != ownPid) targets.push_back(pid);
    return targets;
}

void AppUsage::quit() const {
    // A refusal (the process already ended, or belongs to someone else) is not reported.
    for (std::int32_t pid : signalTargets(::getpid())) ::kill(pid, SIGTERM);
}
