#pragma once
// The processor's load: cumulative tick counters and the busy share between two samples.
#include <optional>

#include "platform/proc_stat.h"
#include "platform/system_roots.h"

// Four cumulative counters over all processors since boot: user, system, idle, nice.
using CpuTicks = platform::ProcessorTicks;

namespace CpuLoad {

// The counters now; nothing when they cannot be read.
std::optional<CpuTicks> sample(const SystemRoots& roots = SystemRoots::current());

// The busy share (0 to 1) of the ticks elapsed from `previous` to `current`: (user + system +
// nice) over those plus idle; 0 when no tick elapsed. A counter lower than its previous value
// (a wrapped or reset counter) counts as no ticks, never as a huge span.
double busyFraction(const CpuTicks& previous, const CpuTicks& current);

} // namespace CpuLoad
