#pragma once
// Reading the small text files of /proc (or of a fake /proc tree in tests).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// A whole decimal unsigned number, nothing else; nothing on overflow.
std::optional<std::uint64_t> parseUnsigned(std::string_view text);

// The runs of `text` between any of the `separators`.
std::vector<std::string_view> words(std::string_view text, const char* separators);

// The most a process's stat file is read of.
inline constexpr std::size_t maxProcessStatBytes = 4096;

// The fields of a /proc/PID/stat text after the short name, from the kernel's field 3 (the state)
// on, so that field N is at N - 3. Counted after the last ')', since the short name may itself hold
// spaces and parentheses; none without one.
std::vector<std::string_view> processStatFields(std::string_view stat);

// The most a process's status file is read of.
inline constexpr std::size_t maxProcessStatusBytes = 64 * 1024;

// The user ids of the "Uid:" line of a /proc/PID/status text (real, effective, saved, file system).
struct ProcessUsers {
    uid_t real = 0;
    uid_t effective = 0;
};
std::optional<ProcessUsers> processUsers(std::string_view status);

// Seconds since boot, from <procRoot>/uptime.
std::optional<double> uptimeSeconds(const std::string& procRoot);

} // namespace platform
