/*
 * Opens paths below a folder descriptor while refusing symbolic links. openOnce prefers openat2
 * with RESOLVE_BENEATH, and falls back to openat with O_NOFOLLOW once the kernel rejects openat2.
 * openBeneath splits a path of PATH_MAX/2 bytes or more at slashes. Each leading piece is opened
 * as an O_PATH folder held in a UniqueFd, so only the latest intermediate folder stays open.
 */
#include "core/finders/beneath_open.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <linux/openat2.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace finders {

namespace {

// Shared by every thread. Once it is set, every later call goes straight to openat.
std::atomic<bool> openat2Missing{false};

// One openat2 call, or openat with O_NOFOLLOW (last component only) on kernels without it.
int openOnce(int base, const std::string& relative, int flags) {
    if (!openat2Missing.load(std::memory_order_relaxed)) {
        open_how how{};
        how.flags = static_cast<unsigned long long>(flags | O_CLOEXEC);
        how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_BENEATH | RESOLVE_NO_MAGICLINKS;
        int fd;
        do fd = static_cast<int>(::syscall(SYS_openat2, base, relative.c_str(), &how, sizeof how));
        while (fd < 0 && errno == EINTR);
        // Only ENOSYS or EPERM mark openat2 as unavailable. Any other failure is returned with
        // openat2's errno.
        if (fd >= 0 || (errno != ENOSYS && errno != EPERM)) return fd;
        openat2Missing.store(true, std::memory_order_relaxed);
    }
    int fd;
    do fd = ::openat(base, relative.c_str(), flags | O_CLOEXEC | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int openBeneath(int base, std::string_view relative, int flags) {
    constexpr std::size_t piece = PATH_MAX / 2;
    if (relative.size() < piece) return openOnce(base, std::string(relative), flags);

    // Walk down folder by folder in pieces shorter than PATH_MAX; each piece ends at a '/'.
    UniqueFd current;
    int at = base;
    while (relative.size() >= piece) {
        // The cut is the last '/' at or before the piece length. Example: with a PATH_MAX of 4096,
        // a 3000-byte path is cut at its last slash within the first 2048 bytes. No slash there,
        // or only a leading one, ends with ENAMETOOLONG.
        std::size_t cut = relative.rfind('/', piece);
        if (cut == std::string_view::npos || cut == 0) { errno = ENAMETOOLONG; return -1; }
        UniqueFd next(openOnce(at, std::string(relative.substr(0, cut)), O_PATH | O_DIRECTORY));
        if (!next) return -1;
        // The previous intermediate folder is closed only after `next` has been opened relative to
        // it.
        current = std::move(next);
        at = current.get();
        relative.remove_prefix(cut + 1);
    }
    return openOnce(at, std::string(relative), flags);
}

} // namespace finders
