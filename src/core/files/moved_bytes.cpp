/*
 * Counts what moves to the Trash free; each moved() commits only what the preceding aboutToMove()
 * read.
 */
#include "core/files/moved_bytes.h"

#include <algorithm>

#include "core/files/fs.h"

namespace FS {

void MovedBytes::aboutToMove(const std::string& path, std::int64_t size) {
    pending_ = {};
    // The size less the shared bytes, kept at zero or more.
    pendingOwn_ = std::max<std::int64_t>(0, size - tallySharedData(path, pending_));
}

void MovedBytes::moved() {
    whole_ = saturatingAdd(whole_, pendingOwn_);
    shared_.add(pending_);
    pending_ = {};
    pendingOwn_ = 0;
}

std::int64_t MovedBytes::bytes() const { return saturatingAdd(whole_, shared_.bytes()); }

} // namespace FS
