/*
 * Checks a file again with lstat, which does not follow a final symbolic link, and compares the
 * result with what the search recorded for that file.
 */
#include "core/finders/file_check.h"

#include <cerrno>
#include <chrono>
#include <sys/stat.h>

#include "platform/allocated_size.h"

namespace FileCheck {

namespace {

Date modifiedOf(const struct stat& st) {
    const auto since = std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec);
    return Date(std::chrono::duration_cast<Date::duration>(since));
}

} // namespace

Result check(const FileEntry& file) {
    struct stat st {};
    if (::lstat(file.url.c_str(), &st) != 0) return {State::missing, errno};
    // A symbolic link now standing at the path is not a regular file, so it counts as changed.
    if (!S_ISREG(st.st_mode) || platform::allocatedSize(st) != file.size) return {State::changed, 0};
    if (file.data.known() && file.data != platform::NodeId{std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)})
        return {State::changed, 0};
    if (file.modified && modifiedOf(st) != *file.modified) return {State::changed, 0};
    return {State::intact, 0};
}

} // namespace FileCheck
