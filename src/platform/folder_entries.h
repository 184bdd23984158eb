#pragma once
// Reads the entries of an open folder in large batches straight from the kernel.
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace platform {

// Calls fn(name, type, st) for every entry of the open folder `fd` except "." and "..". `type` is
// a DT_* value; where the file system does not tell it, the entry is read once with fstatat
// (links not followed) and `st` points at what was read, else `st` is null. An entry that
// vanished meanwhile is skipped. Returns 0, or the errno of a read or stat that failed (the
// rest of the folder is still visited when only a stat failed).
template <typename Fn>
int forEachEntry(int fd, std::vector<char>& buffer, Fn&& fn) {
    int failure = 0;
    for (;;) {
        ssize_t got = ::getdents64(fd, buffer.data(), buffer.size());
        if (got == 0) return failure;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            unsigned char type = entry->d_type;
            if (type != DT_UNKNOWN) {
                fn(name, type, static_cast<const struct stat*>(nullptr));
                continue;
            }
            struct stat st;
            if (::fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
                if (errno != ENOENT && failure == 0) failure = errno;
                continue;
            }
            fn(name, static_cast<unsigned char>(IFTODT(st.st_mode)), &st);
        }
    }
}

// Flags for opening a folder to walk it: never through a link, never blocking on a device.
constexpr int walkFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

// Batch size for forEachEntry.
constexpr std::size_t entryBufferBytes = 64 * 1024;

} // namespace platform
