#include "platform/proc_file.h"

#include "platform/file_io.h"

#include <charconv>

namespace platform {

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> uptimeSeconds(const std::string& procRoot) {
    auto text = readSmallFile(procRoot + "/uptime", 256);
    if (!text) return std::nullopt;
    double seconds = 0;
    const char* begin = text->data();
    auto [stop, error] = std::from_chars(begin, begin + text->size(), seconds);
    if (error != std::errc() || stop == begin || !(seconds >= 0)) return std::nullopt;
    return seconds;
}

} // namespace platform
