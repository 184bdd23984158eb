#include "platform/process_signal.h"

#include <algorithm>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/file_io.h"
#include "platform/proc_file.h"

namespace platform {

namespace {
constexpr std::size_t maxStatBytes = 4096;
}

std::optional<std::uint64_t> startTicksInStat(std::string_view stat) {
    std::size_t close = stat.rfind(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = stat.substr(close + 1);
    // rest starts at field 3 (the state); field 22 is the twentieth word from there.
    for (int field = 3;; ++field) {
        std::size_t start = rest.find_first_not_of(" \n");
        if (start == std::string_view::npos) return std::nullopt;
        rest.remove_prefix(start);
        std::size_t end = std::min(rest.find_first_of(" \n"), rest.size());
        if (field == 22) return parseUnsigned(rest.substr(0, end));
        rest.remove_prefix(end);
    }
}

bool signalIfStartedAt(pid_t pid, std::uint64_t startTicks, int signal, const std::string& procRoot) {
    if (pid <= 0 || pid == ::getpid()) return false;
    // Pinned first, judged second: once the pidfd is open, the start time read below is of the
    // process the pidfd holds, or of a later one (which then does not match).
    Descriptor pidfd(int(::syscall(SYS_pidfd_open, pid, 0)));
    if (!pidfd.valid()) return false;
    auto stat = readSmallFile(procRoot + "/" + std::to_string(pid) + "/stat", maxStatBytes);
    auto started = stat ? startTicksInStat(*stat) : std::nullopt;
    if (!started || *started != startTicks) return false;
    return ::syscall(SYS_pidfd_send_signal, pidfd.get(), signal, nullptr, 0) == 0;
}

} // namespace platform
