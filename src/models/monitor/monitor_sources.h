#pragma once
// Where the system monitor reads the machine from. The real sources read this system; tests hand
// in their own so that nothing reads real processes or counters, or reaches the real home.
#include <functional>
#include <optional>
#include <vector>

#include "core/files/fs.h"
#include "core/sampling/app_usage.h"
#include "core/sampling/cpu_load.h"
#include "core/sampling/memory_stats.h"
#include "models/monitor/monitor_work.h"
#include "platform/system_roots.h"

struct MonitorSources {
    // Home, Trash and /proc, asked anew for each piece of work so that a changed home is followed.
    std::function<SystemRoots()> roots;
    std::function<FS::DiskSpace()> diskSpace;
    std::function<MemoryStats()> memory;
    std::function<std::optional<CpuTicks>()> cpuTicks;
    // The `limit` heaviest applications. Blocking: called from background jobs, so it must be
    // safe on any thread.
    std::function<std::vector<AppUsage>(int limit)> apps;
    // The slow refresh's figures. Blocking, like `apps`.
    std::function<MonitorWork::SlowFigures(const SystemRoots&)> slowFigures = MonitorWork::slowFigures;

    // The real ones.
    static MonitorSources system();
};
