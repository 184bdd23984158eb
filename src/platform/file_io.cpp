/*
 * Holds bounded reads that only touch regular files, a write loop that survives short writes, and
 * a replace-by-rename that writeAll feeds. Each retries EINTR and reports failure as nullopt or an
 * errno.
 */
#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/descriptor.h"

namespace platform {

std::optional<std::string> readSmallFile(const std::string& path, std::size_t maxBytes) {
    // O_NONBLOCK lets opening a FIFO return at once, so the fstat check below can reject it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        char buffer[4096];
        bool ok = true;
        // Stops at maxBytes even if the file goes on, so a longer file is cut short, not refused.
        while (bytes.size() < maxBytes) {
            ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, maxBytes - bytes.size()));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { ok = false; break; }
            if (n == 0) break;
            bytes.append(buffer, std::size_t(n));
        }
        if (ok) out = std::move(bytes);
    }
    ::close(fd);
    return out;
}

std::optional<std::string> readRegularFile(int pathDescriptor, std::size_t maxBytes) {
    struct stat st {};
    if (::fstat(pathDescriptor, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 || std::size_t(st.st_size) > maxBytes)
        return std::nullopt;
    // The link in /proc opens the very file fstat judged, whatever became of its path since.
    const std::string reopen = "/proc/self/fd/" + std::to_string(pathDescriptor);
    Descriptor fd(::open(reopen.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) return std::nullopt;
    // Sized from fstat: a file that grew since is read only up to that size, and one that shrank
    // ends early and is trimmed by the resize below.
    std::string bytes(std::size_t(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        done += std::size_t(n);
    }
    bytes.resize(done);
    return bytes;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes would loop forever, so it counts as a failure.
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

int replaceFileIn(int folder, const std::string& name, const std::string& bytes) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // O_EXCL makes sure the file is new, whoever may have made one of that name.
        const std::string temporary = "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int fd = ::openat(folder, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        // fchmod sets exactly 0644, which the creation mode, cut by the umask, might not give.
        bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes);
        int error = written ? 0 : errno;
        // Some write errors only show when the file is closed, so a failed close voids the write.
        if (::close(fd) != 0 && written) {
            written = false;
            error = errno;
        }
        if (written && ::renameat(folder, temporary.c_str(), folder, name.c_str()) == 0) return 0;
        if (written) error = errno;
        ::unlinkat(folder, temporary.c_str(), 0);
        return error;
    }
    return EEXIST;
}

} // namespace platform
