/*
 * Turns a block count, length and block size into bytes on disk; the stat and statx overloads just
 * gather those three values and pass them on.
 */
#include "platform/allocated_size.h"

#include <climits>

namespace platform {

namespace {
// Used when the system reports no preferred block size.
constexpr std::int64_t fallbackBlockSize = 4096;
} // namespace

std::int64_t allocatedSize(std::optional<std::int64_t> blocks, std::int64_t length, std::int64_t blockSize) {
    if (length < 0) length = 0;
    if (!blocks) return length;
    // Each unit is 512 bytes, so 8 blocks give 4096; a count above INT64_MAX / 512 saturates
    // rather than overflowing.
    if (*blocks > 0) return *blocks > INT64_MAX / 512 ? INT64_MAX : *blocks * 512;
    // With no blocks allocated, a 60-byte file with 4096-byte blocks gives 60, but a 1 MiB file
    // gives 0.
    return length <= (blockSize > 0 ? blockSize : fallbackBlockSize) ? length : 0;
}

std::int64_t allocatedSize(const struct stat& st) {
    return allocatedSize(std::int64_t(st.st_blocks), std::int64_t(st.st_size), std::int64_t(st.st_blksize));
}

std::int64_t allocatedSize(const struct statx& st) {
    const bool blocksKnown = st.stx_mask & STATX_BLOCKS;
    return allocatedSize(blocksKnown ? std::optional(std::int64_t(st.stx_blocks)) : std::nullopt, std::int64_t(st.stx_size),
                         std::int64_t(st.stx_blksize));
}

} // namespace platform
