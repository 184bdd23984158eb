#pragma once
// Signalling one process that was seen earlier, without reaching a later process that was given
// the same id once the first one ended.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// The start time, in clock ticks after boot, in the text of /proc/PID/stat (field 22). The field
// is counted after the last ')', since the short name before it may hold spaces and parentheses.
std::optional<std::uint64_t> startTicksInStat(std::string_view stat);

// Sends `signal` to process `pid` only while it is still the process that started at
// `startTicks` and belongs to `owner` (its real and effective user): a pidfd pins the process, its
// start time and users are read again from `<procRoot>/PID/stat` and `status`, and the signal goes
// through the pidfd, so a process that ended and whose id was given to another is never reached.
// (Had the pinned process ended while they were read, the pidfd refuses the signal.) Never
// signals a pid <= 0 nor this program's own process. True when the signal was sent.
bool signalIfStartedAt(pid_t pid, std::uint64_t startTicks, uid_t owner, int signal, const std::string& procRoot);

} // namespace platform
