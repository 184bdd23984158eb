/*
 * Reads the processor's tick counters and turns two readings into a busy share.
 */
#include "core/sampling/cpu_load.h"

#include <cstdint>

namespace CpuLoad {

namespace {
double elapsed(std::uint64_t previous, std::uint64_t current) {
    return current >= previous ? double(current - previous) : 0.0;
}
} // namespace

std::optional<CpuTicks> sample(const SystemRoots& roots) { return platform::readProcessorTicks(roots.proc); }

double busyFraction(const CpuTicks& previous, const CpuTicks& current) {
    double busy = elapsed(previous.user, current.user) + elapsed(previous.system, current.system) +
                  elapsed(previous.nice, current.nice);
    double total = busy + elapsed(previous.idle, current.idle);
    // For 10 user, 5 system, 0 nice and 85 idle ticks elapsed: 15 / 100 = 0.15.
    return total > 0 ? busy / total : 0.0;
}

} // namespace CpuLoad
