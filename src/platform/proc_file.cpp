/*
 * Parses the small text files of /proc into numbers and fields. Results are string_views into the
 * caller's text, so that text must outlive them. `words` does the splitting for
 * `processStatFields` and `processUsers`, and `parseUnsigned` checks each field; only
 * `uptimeSeconds` reads a file itself.
 */
#include "platform/proc_file.h"

#include "platform/file_io.h"

#include <algorithm>
#include <charconv>

namespace platform {

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // The leading-digit check rejects empty text and any sign. `stop != end` then rejects trailing
    // characters, so "12kB" fails, and an out-of-range error rejects overflow.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::vector<std::string_view> words(std::string_view text, const char* separators) {
    std::vector<std::string_view> out;
    while (true) {
        // Runs of separators count as one: "  a  b " gives "a" and "b", and text made only of
        // separators gives none.
        std::size_t start = text.find_first_not_of(separators);
        if (start == std::string_view::npos) return out;
        text.remove_prefix(start);
        std::size_t end = std::min(text.find_first_of(separators), text.size());
        out.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

std::vector<std::string_view> processStatFields(std::string_view stat) {
    const std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos) return {};
    return words(stat.substr(close + 1), " \n");
}

std::optional<ProcessUsers> processUsers(std::string_view status) {
    while (!status.empty()) {
        std::string_view line = status.substr(0, status.find('\n'));
        status.remove_prefix(std::min(line.size() + 1, status.size()));
        if (!line.starts_with("Uid:")) continue;
        auto ids = words(line.substr(4), " \t");
        auto real = ids.size() >= 2 ? parseUnsigned(ids[0]) : std::nullopt;
        auto effective = ids.size() >= 2 ? parseUnsigned(ids[1]) : std::nullopt;
        // Ids above UINT32_MAX are refused so that the cast to uid_t below cannot cut them down.
        if (!real || !effective || *real > UINT32_MAX || *effective > UINT32_MAX) return std::nullopt;
        return ProcessUsers {uid_t(*real), uid_t(*effective)};
    }
    return std::nullopt;
}

std::optional<double> uptimeSeconds(const std::string& procRoot) {
    auto text = readSmallFile(procRoot + "/uptime", 256);
    if (!text) return std::nullopt;
    double seconds = 0;
    const char* begin = text->data();
    auto [stop, error] = std::from_chars(begin, begin + text->size(), seconds);
    // Parsing stops at the space before the second figure, so no full-text match is required;
    // `!(seconds >= 0)` also rejects NaN.
    if (error != std::errc() || stop == begin || !(seconds >= 0)) return std::nullopt;
    return seconds;
}

} // namespace platform
