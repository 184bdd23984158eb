// This process's mount table, kept parsed and read again only when the kernel says it changed.
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <unistd.h>

#include "platform/descriptor.h"
#include "platform/mount_table.h"

namespace platform {

namespace {

// Far above the table of any real machine, even one running many containers.
constexpr std::size_t maxTableBytes = 64u << 20;

// The whole table, read from the start of the open file; nothing when it fails or is too long.
std::optional<std::string> tableIn(int fd) {
    if (::lseek(fd, 0, SEEK_SET) != 0) return std::nullopt;
    std::string text;
    std::string chunk(1u << 16, '\0');
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return text;
        text.append(chunk.data(), std::size_t(n));
        if (text.size() >= maxTableBytes) return std::nullopt;
    }
}

// Whether a mount came or went since the table was last read from `fd`: the kernel marks the open
// file, and poll() reports the mark once. A failed poll counts as a change.
bool changedSince(int fd) {
    pollfd watch{fd, POLLPRI, 0};
    const int ready = ::poll(&watch, 1, 0);
    return ready != 0;
}

struct Watched {
    std::mutex lock;
    Descriptor file;
    std::shared_ptr<const MountTable> table;
};

} // namespace

std::shared_ptr<const MountTable> currentMountTable() {
    static Watched watched;
    std::lock_guard lock(watched.lock);
    if (!watched.file.valid()) {
        // What changes after the file is opened is reported on it, so it is opened before the read.
        watched.file = Descriptor(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
        if (!watched.file.valid()) return nullptr;
        watched.table.reset();
    }
    if (!watched.table || changedSince(watched.file.get())) {
        const auto text = tableIn(watched.file.get());
        watched.table = text ? std::make_shared<const MountTable>(*text) : nullptr;
    }
    return watched.table;
}

} // namespace platform
