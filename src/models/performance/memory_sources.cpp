/*
 * Builds the real sources; each call reads the current system roots anew, and quitting is left to
 * the AppUsage itself.
 */
#include "models/performance/memory_sources.h"

#include "core/sampling/proc_list.h"

MemorySources MemorySources::system() {
    MemorySources sources;
    sources.memory = [] { return MemoryStats::current(SystemRoots::current()); };
    sources.apps = [](int limit) { return ProcList::apps(limit, SystemRoots::current()); };
    sources.quit = [](const AppUsage& app) { app.quit(); };
    return sources;
}
