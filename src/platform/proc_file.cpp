#include "platform/proc_file.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::optional<std::string> readProcFile(const std::string& path, std::size_t maxBytes) {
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

std::optional<std::uint64_t> parseUnsigned(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<double> uptimeSeconds(const std::string& procRoot) {
    auto text = readProcFile(procRoot + "/uptime", 256);
    if (!text) return std::nullopt;
    double seconds = 0;
    const char* begin = text->data();
    auto [stop, error] = std::from_chars(begin, begin + text->size(), seconds);
    if (error != std::errc() || stop == begin || !(seconds >= 0)) return std::nullopt;
    return seconds;
}

} // namespace platform
