#include "platform/proc_stat.h"

#include <algorithm>
#include <string_view>

#include "platform/file_io.h"
#include "platform/proc_file.h"
#include "platform/unsigned_math.h"

namespace platform {

namespace {
// Only the first line is needed; on machines with many processors the rest is long.
constexpr std::size_t maxStatBytes = 64 * 1024;

// The columns after "cpu": user nice system idle iowait irq softirq steal guest guest_nice.
// Kernels before 2.6.33 print fewer columns; the missing ones count as 0.
enum Column { User, Nice, System, Idle, IoWait, Irq, SoftIrq, Steal, ColumnCount };
} // namespace

std::optional<ProcessorTicks> parseProcessorTicks(const std::string& statText) {
    std::string_view line(statText);
    line = line.substr(0, line.find('\n'));
    if (line.substr(0, 4) != "cpu " && line.substr(0, 4) != "cpu\t") return std::nullopt;
    line.remove_prefix(3);

    std::uint64_t columns[ColumnCount] = {};
    int found = 0;
    while (found < ColumnCount) {
        std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) break;
        line.remove_prefix(start);
        std::size_t end = std::min(line.find_first_of(" \t"), line.size());
        auto value = parseUnsigned(line.substr(0, end));
        if (!value) return std::nullopt;
        columns[found++] = *value;
        line.remove_prefix(end);
    }
    if (found <= Idle) return std::nullopt;

    ProcessorTicks ticks;
    ticks.user = columns[User];
    ticks.nice = columns[Nice];
    ticks.system = addSaturating(addSaturating(columns[System], columns[Irq]),
                                 addSaturating(columns[SoftIrq], columns[Steal]));
    ticks.idle = addSaturating(columns[Idle], columns[IoWait]);
    return ticks;
}

std::optional<ProcessorTicks> readProcessorTicks(const std::string& procRoot) {
    auto text = readSmallFile(procRoot + "/stat", maxStatBytes);
    if (!text) return std::nullopt;
    return parseProcessorTicks(*text);
}

} // namespace platform
