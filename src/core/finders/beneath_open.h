#pragma once
// Opening a path below an already open folder without following any symbolic link on the way,
// whatever the path's length (paths longer than PATH_MAX are opened piece by piece).
#include <string_view>

namespace finders {

// Like openat(base, relative, flags) but refuses symbolic links in every component and ".."
// escapes. Returns the new descriptor, or -1 with errno set.
int openBeneath(int base, std::string_view relative, int flags);

// A descriptor closed when it goes out of scope.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_ = -1;
};

} // namespace finders
