#include "core/finders/file_check.h"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>

#include "platform/allocated_size.h"

namespace FileCheck {

namespace {

// The size the folder walk records (stat always reports the allocated blocks).
std::int64_t recordedSize(const struct stat& st) {
    return platform::allocatedSize(std::int64_t(st.st_blocks), std::int64_t(st.st_size), std::int64_t(st.st_blksize));
}

Date modifiedOf(const struct stat& st) {
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return Date(std::chrono::duration_cast<Date::duration>(since));
}

} // namespace

Result check(const FileEntry& file) {
    struct stat st {};
    if (::lstat(file.url.c_str(), &st) != 0) return {State::missing, errno};
    if (!S_ISREG(st.st_mode) || recordedSize(st) != file.size) return {State::changed, 0};
    if (file.inode != 0 && (std::uint64_t(st.st_dev) != file.device || std::uint64_t(st.st_ino) != file.inode))
        return {State::changed, 0};
    if (file.modified && modifiedOf(st) != *file.modified) return {State::changed, 0};
    return {State::intact, 0};
}

std::string fileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace FileCheck
