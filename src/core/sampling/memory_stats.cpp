/*
 * Builds a memory snapshot from the kernel's meminfo counters under the given proc root.
 */
#include "core/sampling/memory_stats.h"

#include "platform/proc_meminfo.h"
#include "platform/unsigned_math.h"

using platform::addSaturating;

MemoryStats MemoryStats::current(const SystemRoots& roots) {
    MemoryStats stats;
    auto info = platform::MemInfo::read(roots.proc);
    // Without meminfo or its MemTotal line, total falls back to the platform's physical memory
    // count.
    stats.total = info && info->has("MemTotal") ? info->bytes("MemTotal") : platform::physicalMemoryBytes();
    if (!info) return stats;
    stats.app = info->bytes("AnonPages");
    // Saturating sums, so large counters cannot wrap around.
    stats.wired = addSaturating(addSaturating(info->bytes("SUnreclaim"), info->bytes("KernelStack")),
                                info->bytes("PageTables"));
    stats.compressed = info->bytes("Zswap");   // absent when the kernel has no zswap
    stats.cached = addSaturating(info->bytes("Active(file)"), info->bytes("Inactive(file)"));
    return stats;
}
