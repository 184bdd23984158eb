/*
 * Scores the machine by taking penalties for disk use, memory pressure and junk away from 100. For
 * example, a disk 90 % used costs 30 points, memory 85 % used costs 8, and 5 GB of junk costs 10,
 * leaving 52.
 */
#include "core/health/health_score.h"

#include <algorithm>
#include <cmath>

namespace Health {

namespace {

std::uint64_t addSaturating(std::uint64_t a, std::uint64_t b) {
    std::uint64_t out;
    // Saturates at UINT64_MAX instead of wrapping, so huge inputs cannot turn into a small memory
    // total.
    return __builtin_add_overflow(a, b, &out) ? UINT64_MAX : out;
}

double diskPenalty(std::int64_t total, std::int64_t free) {
    return std::max(0.0, diskUsedRatio(total, free) - 0.6) * 100.0;
}

double memoryPenalty(const MemoryStats& memory) {
    // A zero total means memory was not measured, so there is no penalty.
    if (memory.total == 0) return 0;
    const std::uint64_t used = addSaturating(addSaturating(memory.app, memory.wired), memory.compressed);
    return std::max(0.0, double(used) / double(memory.total) - 0.75) * 80.0;
}

double junkPenalty(std::optional<std::int64_t> junkSize) {
    if (!junkSize) return 0;
    // For example, 3.5 GB gives 7 points, and anything from 10 GB up gives 20.
    return std::min(double(*junkSize) / 1'000'000'000.0 * 2.0, 20.0);
}

} // namespace

double diskUsedRatio(std::int64_t diskTotal, std::int64_t diskFree) {
    if (diskTotal == 0) return 0;
    std::int64_t used;
    // Only nonsense figures can overflow; the difference in doubles is then close enough.
    if (__builtin_sub_overflow(diskTotal, diskFree, &used)) return (double(diskTotal) - double(diskFree)) / double(diskTotal);
    return double(used) / double(diskTotal);
}

int score(const Inputs& inputs) {
    const double raw = 100.0 - diskPenalty(inputs.diskTotal, inputs.diskFree) - memoryPenalty(inputs.memory)
                       - junkPenalty(inputs.junkSize);
    // For example, a raw score of 2 is clamped to 5, and 64.5 rounds to 65.
    return int(std::clamp(std::round(raw), 5.0, 100.0));  // std::round takes halves away from zero
}

} // namespace Health
