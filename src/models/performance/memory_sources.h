#pragma once
// Where the performance page reads memory and applications from, and how it asks one to quit.
// The real ones read this system; tests hand in their own so that no real process is listed
// or signalled.
#include <functional>
#include <vector>

#include "core/sampling/app_usage.h"
#include "core/sampling/memory_stats.h"

struct MemorySources {
    // A memory snapshot; safe on any thread.
    std::function<MemoryStats()> memory;
    // The `limit` heaviest applications. Blocking: called from background jobs, on any thread.
    std::function<std::vector<AppUsage>(int limit)> apps;
    // Asks an application to quit and returns at once; called on the GUI thread.
    std::function<void(const AppUsage&)> quit;

    // The real ones, on the current roots.
    static MemorySources system();
};
