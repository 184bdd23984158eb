#pragma once
// The processor's cumulative load ticks, summed over all processors since boot.
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct ProcessorTicks {
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;
    bool operator==(const ProcessorTicks&) const = default;
};

// From the first "cpu" line of <procRoot>/stat: user = user; nice = nice;
// system = system + irq + softirq + steal; idle = idle + iowait (sums saturate).
// Nothing when the file cannot be read or the line is malformed.
std::optional<ProcessorTicks> readProcessorTicks(const std::string& procRoot);
std::optional<ProcessorTicks> parseProcessorTicks(const std::string& statText);

} // namespace platform
