// Reading the text of `/bin/ps -axo pid=,user=,rss=,pcpu=,comm=`.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/files/utf8_text.h"
#include "core/files/path_names.h"
#include "core/sampling/proc_list.h"
#include "platform/unsigned_math.h"

namespace {

// Four space-free words, then everything after the single space that ends the fourth (an
// executable path may hold spaces). Only the space character separates.
std::optional<std::array<std::string_view, 5>> columns(std::string_view line) {
    std::array<std::string_view, 5> out;
    std::size_t at = 0;
    for (int word = 0; word < 4; ++word) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string_view::npos) return std::nullopt;
        std::size_t end = std::min(line.find(' ', at), line.size());
        out[std::size_t(word)] = line.substr(at, end - at);
        at = end;
    }
    if (at + 1 >= line.size()) return std::nullopt;   // no command column
    out[4] = line.substr(at + 1);
    return out;
}

// Decimal digits after at most one sign; "-" fails for an unsigned type.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
    std::string_view digits = text;
    if (digits.starts_with('+') || digits.starts_with('-')) digits.remove_prefix(1);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
    if (text.starts_with('+')) text.remove_prefix(1);
    Number value{};
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

// A share printed with a decimal comma reads like one printed with a point; anything
// unreadable (or not finite) reads as 0.
double processorShare(std::string_view text) {
    std::string figure(text);
    std::replace(figure.begin(), figure.end(), ',', '.');
    std::string_view digits(figure);
    if (digits.starts_with('+') && digits.size() > 1 && digits[1] != '-') digits.remove_prefix(1);
    double value = 0;
    auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || stop != digits.data() + digits.size() || !std::isfinite(value)) return 0;
    return value;
}

} // namespace

namespace ProcList {

std::vector<ProcInfo> parse(std::string_view output) {
    std::string text = decodeUtf8Lossy(output);
    std::vector<ProcInfo> processes;
    std::string_view rest(text);
    while (!rest.empty()) {
        std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        auto pieces = columns(line);
        if (!pieces) continue;
        auto pid = wholeNumber<std::int32_t>((*pieces)[0]);
        // pid 0 and negative ids address process groups when signalled: such a line is unusable.
        if (!pid || *pid <= 0) continue;
        auto kibibytes = wholeNumber<std::uint64_t>((*pieces)[2]);
        if (!kibibytes) continue;

        ProcInfo info;
        info.pid = *pid;
        info.user = std::string((*pieces)[1]);
        info.rss = platform::multiplySaturating(*kibibytes, 1024);
        info.cpu = processorShare((*pieces)[3]);
        info.path = std::string((*pieces)[4]);
        // The lister prints the executable's full path when it knows it, else the bare name.
        info.isExecutablePath = info.path.starts_with('/');
        info.name = info.isExecutablePath ? PathNames::lastComponent(info.path) : info.path;
        processes.push_back(std::move(info));
    }
    return processes;
}

} // namespace ProcList
