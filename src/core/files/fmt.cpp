#include "core/files/fmt.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Fmt {

std::string date(std::optional<Date> when) {
    if (!when) return "—";
    // A new formatter per call: ICU formatters are not safe to share between threads.
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icu::Locale("fr_FR")));
    if (!format) return "—";
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when->time_since_epoch()).count();
    icu::UnicodeString text;
    format->format(UDate(millis), text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

namespace {

// The number with `decimals` places, a decimal comma and trailing zeros dropped. to_chars does
// not depend on the process locale, which the GUI sets from the environment.
std::string decimal(double value, int decimals) {
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, written.ptr);
    if (auto dot = text.find('.'); dot != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
        else text[dot] = ',';
    }
    return text;
}

} // namespace

std::string bytes(std::int64_t count) {
    if (count == 0) return "Zéro Ko";
    const bool negative = count < 0;
    // Widen before negating: INT64_MIN has no positive twin.
    double magnitude = negative ? -double(count) : double(count);
    std::string sign = negative ? "-" : "";
    if (magnitude < 1000) return sign + decimal(magnitude, 0) + (magnitude == 1 ? " octet" : " octets");

    struct Unit { const char* name; int decimals; };
    static constexpr Unit units[] = {{"Ko", 0}, {"Mo", 1}, {"Go", 2}, {"To", 2}, {"Po", 2}, {"Eo", 2}};
    double value = magnitude / 1000;
    std::size_t unit = 0;
    for (;;) {
        const double scale = std::pow(10.0, units[unit].decimals);
        // A value that rounds up to 1000 is shown in the next unit ("1 Mo", not "1000 Ko").
        if (std::round(value * scale) / scale < 1000 || unit + 1 == std::size(units)) break;
        value /= 1000;
        ++unit;
    }
    return sign + decimal(value, units[unit].decimals) + " " + units[unit].name;
}

} // namespace Fmt
