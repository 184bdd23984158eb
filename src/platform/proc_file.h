#pragma once
// Reading the small text files of /proc (or of a fake /proc tree in tests).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A whole decimal unsigned number, nothing else; nothing on overflow.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

// Seconds since boot, from <procRoot>/uptime.
std::optional<double> uptimeSeconds(const std::string& procRoot);

} // namespace platform
