#pragma once
// The machine's health score, 5 to 100: full marks minus penalties for a full disk, memory
// pressure and accumulated junk. A pure function of the monitor's published values.
#include <cstdint>
#include <optional>

#include "core/sampling/memory_stats.h"

namespace Health {

// Used fraction of a volume; 0 when its capacity is unknown (0).
double diskUsedRatio(std::int64_t diskTotal, std::int64_t diskFree);

struct Inputs {
    std::int64_t diskTotal = 0;
    std::int64_t diskFree = 0;
    MemoryStats memory;
    std::optional<std::int64_t> junkSize;  // absent until first measured
};

// Penalties in points: disk use above 60 % (1 point per percent), used memory (application +
// wired + compressed) above 75 % of the total (0.8 point per percent), and 2 points per decimal
// gigabyte of junk, at most 20. Rounded half away from zero, then kept within 5..100.
int score(const Inputs& inputs);

} // namespace Health
