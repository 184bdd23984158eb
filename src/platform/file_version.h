#pragma once
// Telling one version of a file from another without reading it.
#include <cstdint>

namespace platform {

// Replacing, rebuilding or changing a file in place gives another device, inode or change time.
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changeSeconds = 0;
    std::int64_t changeNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

} // namespace platform
