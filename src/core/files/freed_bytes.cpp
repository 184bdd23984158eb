#include "core/files/freed_bytes.h"

#include <algorithm>

#include "core/files/fs.h"

namespace FS {

void FreedBytes::aboutToMove(const std::string& path, std::int64_t size) {
    pending_ = {};
    pendingOwn_ = std::max<std::int64_t>(0, size - tallySharedData(path, pending_));
}

void FreedBytes::moved() {
    whole_ = saturatingAdd(whole_, pendingOwn_);
    shared_.add(pending_);
    pending_ = {};
    pendingOwn_ = 0;
}

void FreedBytes::erased(const platform::FreedTally& links) { shared_.add(links); }

std::int64_t FreedBytes::bytes() const { return saturatingAdd(whole_, shared_.bytes()); }

} // namespace FS
