#pragma once
// Tells whether any of some files was opened (inotify's IN_OPEN), so that a test can show a file
// was never opened rather than only not read. A descriptor opened with O_PATH opens nothing and is
// not seen.
#include <sys/inotify.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

class OpenWatch {
public:
    OpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) throw std::runtime_error("inotify_init1");
    }
    ~OpenWatch() { ::close(fd_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // Watches the file itself, not a link to it.
    void watch(const std::string& path) {
        if (::inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_DONT_FOLLOW) < 0)
            throw std::runtime_error("inotify_add_watch " + path);
    }

    // Whether a watched file was opened since the last call.
    bool anyOpened() {
        alignas(inotify_event) char buffer[4096];
        bool opened = false;
        while (::read(fd_, buffer, sizeof buffer) > 0) opened = true;
        return opened;
    }

private:
    int fd_;
};
