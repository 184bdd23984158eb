#pragma once
// File-system helpers shared by every engine: protected locations, on-disk sizes, the Trash,
// the root volume's capacity and the Full Disk Access probe. Safe on any thread.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system_roots.h"

namespace FS {

// A failure of a file operation; `what()` is the text shown to the user.
class Error : public std::runtime_error {
public:
    Error(std::string domain, int code, const std::string& message)
        : std::runtime_error(message), domain(std::move(domain)), code(code) {}
    std::string domain;
    int code;
};

struct DiskSpace {
    std::int64_t total = 0;
    std::int64_t free = 0;
};

// "/System", "/bin", "/sbin", "/usr", "/private/var/db", "/Library/Apple", then this system's own roots.
const std::vector<std::string>& protectedPrefixes();

DiskSpace diskSpace();
bool hasFullDiskAccess();
// Tests replace the probe to reach the pages' "no access" paths; an empty function restores it.
void setFullDiskAccessProbe(std::function<bool()> probe);
void openFullDiskAccessSettings();

// Lexically standardised path: "." dropped, ".." resolved, links untouched.
std::string standardized(const std::string& path);
bool isProtected(const std::string& path, const SystemRoots& roots = SystemRoots::current());
// On-disk size of a file or of a folder's whole tree (its regular files); 0 for anything that
// cannot be read. A link at the path counts as itself (removing it frees the link, never its
// target); inside a tree only regular files count. A file of holes takes 0 (platform::allocatedSize).
std::int64_t size(const std::string& path);
// Moves the item to the user's Trash; throws FS::Error on a protected location or any failure.
void trash(const std::string& path, const SystemRoots& roots = SystemRoots::current());

// Adds without leaving the signed 64-bit range.
inline std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    if (__builtin_add_overflow(a, b, &out)) return b > 0 ? INT64_MAX : INT64_MIN;
    return out;
}

} // namespace FS
