/*
 * Builds the real sources. Every function except slowFigures asks SystemRoots::current() at each
 * call, not once, so each reading follows the current home and /proc.
 */
#include "models/monitor/monitor_sources.h"

#include "core/sampling/proc_list.h"

MonitorSources MonitorSources::system() {
    MonitorSources sources;
    sources.roots = [] { return SystemRoots::current(); };
    sources.diskSpace = [] { return FS::diskSpace(); };
    sources.memory = [] { return MemoryStats::current(SystemRoots::current()); };
    sources.cpuTicks = [] { return CpuLoad::sample(SystemRoots::current()); };
    sources.apps = [](int limit) { return ProcList::apps(limit, SystemRoots::current()); };
    return sources;
}
