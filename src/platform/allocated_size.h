#pragma once
// The bytes a file takes on disk, from what stat or statx tells about it.
#include <cstdint>
#include <optional>
#include <sys/stat.h>

namespace platform {

// `blocks` 512-byte units when the system reports any. With none allocated, the length stands in
// only for a file no longer than one `blockSize` (data kept inline in the inode, a short link);
// a longer file with nothing allocated is all holes and takes 0. When the system gives no block
// count at all, the length is all there is.
std::int64_t allocatedSize(std::optional<std::int64_t> blocks, std::int64_t length, std::int64_t blockSize);
// The same from what stat tells (it always reports the blocks).
std::int64_t allocatedSize(const struct stat& st);
// The same from what statx tells when asked for the size and the blocks.
std::int64_t allocatedSize(const struct statx& st);

} // namespace platform
