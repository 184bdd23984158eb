/*
 * Ends a group's processes with SIGTERM, first narrowing the pids to the group's allowed targets,
 * then signalling each one only through a check of its recorded start time.
 */
#include "core/sampling/app_usage.h"

#include <algorithm>
#include <csignal>
#include <unistd.h>

#include "platform/process_signal.h"

std::vector<std::int32_t> AppUsage::signalTargets(pid_t ownPid) const {
    std::vector<std::int32_t> targets;
    if (!isMine) return targets;
    for (std::int32_t pid : pids)
        if (pid > 0 && pid != ownPid) targets.push_back(pid);
    return targets;
}

void AppUsage::quit() const { quit(::getpid(), SystemRoots::current()); }

std::vector<std::int32_t> AppUsage::quit(pid_t ownPid, const SystemRoots& roots) const {
    // A refusal (the process already ended, or belongs to someone else) is not reported.
    std::vector<std::int32_t> signalled;
    const std::vector<std::int32_t> targets = signalTargets(ownPid);
    // Walks pids and startTicks side by side up to the shorter list; a pid with no known start
    // time or outside the targets is skipped.
    for (std::size_t i = 0; i < pids.size() && i < startTicks.size(); ++i) {
        const std::int32_t pid = pids[i];
        if (!startTicks[i] || std::find(targets.begin(), targets.end(), pid) == targets.end()) continue;
        if (platform::signalIfStartedAt(pid, *startTicks[i], roots.uid, SIGTERM, roots.proc)) signalled.push_back(pid);
    }
    return signalled;
}
