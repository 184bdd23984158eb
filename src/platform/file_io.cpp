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
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> out;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        std::string bytes;
        char buffer[4096];
        bool ok = true;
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
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

} // namespace platform
