#pragma once
// Reading the small text files of /proc (or of a fake /proc tree in tests).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The first `maxBytes` bytes of the regular file at `path`; nothing when it cannot be opened or
// read, or is not a regular file (a FIFO never blocks the call). /proc files report a size of 0,
// so the file is read to its end rather than by its size.
std::optional<std::string> readProcFile(const std::string& path, std::size_t maxBytes);

// A whole decimal unsigned number, nothing else; nothing on overflow.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

// Seconds since boot, from <procRoot>/uptime.
std::optional<double> uptimeSeconds(const std::string& procRoot);

} // namespace platform
