#include "platform/process_signal.h"

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/file_io.h"
#include "platform/proc_file.h"

namespace platform {

std::optional<std::uint64_t> startTicksInStat(std::string_view stat) {
    const auto fields = processStatFields(stat);
    return fields.size() >= 20 ? parseUnsigned(fields[22 - 3]) : std::nullopt;
}

bool signalIfStartedAt(pid_t pid, std::uint64_t startTicks, uid_t owner, int signal, const std::string& procRoot) {
    if (pid <= 0 || pid == ::getpid()) return false;
    // Pinned first, judged second: once the pidfd is open, what is read below is of the process
    // the pidfd holds, or of a later one (which then does not match, or cannot be signalled).
    Descriptor pidfd(int(::syscall(SYS_pidfd_open, pid, 0)));
    if (!pidfd.valid()) return false;
    const std::string dir = procRoot + "/" + std::to_string(pid);
    auto stat = readSmallFile(dir + "/stat", maxProcessStatBytes);
    auto started = stat ? startTicksInStat(*stat) : std::nullopt;
    if (!started || *started != startTicks) return false;
    auto status = readSmallFile(dir + "/status", maxProcessStatusBytes);
    auto users = status ? processUsers(*status) : std::nullopt;
    if (!users || users->real != owner || users->effective != owner) return false;
    return ::syscall(SYS_pidfd_send_signal, pidfd.get(), signal, nullptr, 0) == 0;
}

} // namespace platform
