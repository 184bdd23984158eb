/*
 * Turns the lines of a meminfo text into a map from key to byte count, which `has` and `bytes`
 * then look up. `read` only fetches the capped file and hands it to `parse`. `physicalMemoryBytes`
 * asks sysconf instead and does not use the file.
 */
#include "platform/proc_meminfo.h"

#include <string_view>
#include <unistd.h>

#include "platform/file_io.h"
#include "platform/proc_file.h"
#include "platform/unsigned_math.h"

namespace platform {

namespace {
// meminfo is about 1.5 KB; the cap only guards against a runaway fake file.
constexpr std::size_t maxMemInfoBytes = 256 * 1024;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}
} // namespace

std::optional<MemInfo> MemInfo::read(const std::string& procRoot) {
    auto text = readSmallFile(procRoot + "/meminfo", maxMemInfoBytes);
    if (!text) return std::nullopt;
    return parse(*text);
}

MemInfo MemInfo::parse(const std::string& text) {
    MemInfo info;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);

        std::size_t colon = line.find(':');
        // A line without a colon, or with an empty key before it, is skipped.
        if (colon == std::string_view::npos || colon == 0) continue;
        std::string_view figure = trimmed(line.substr(colon + 1));
        std::uint64_t scale = 1;
        // "MemTotal:  16384 kB" gives 16384 × 1024 = 16777216 bytes; a figure with no unit, such
        // as a page count, keeps scale 1.
        if (figure.size() >= 2 && figure.substr(figure.size() - 2) == "kB") {
            figure = trimmed(figure.substr(0, figure.size() - 2));
            scale = 1024;
        }
        auto value = parseUnsigned(figure);
        if (!value) continue;
        // A key seen twice keeps the later value; the product saturates rather than wraps.
        info.values_[std::string(line.substr(0, colon))] = multiplySaturating(*value, scale);
    }
    return info;
}

std::uint64_t MemInfo::bytes(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

std::uint64_t physicalMemoryBytes() {
    long pages = ::sysconf(_SC_PHYS_PAGES);
    long pageSize = ::sysconf(_SC_PAGESIZE);
    // sysconf answers -1 when it cannot tell, which lands here as 0.
    if (pages <= 0 || pageSize <= 0) return 0;
    return multiplySaturating(std::uint64_t(pages), std::uint64_t(pageSize));
}

} // namespace platform
