/*
 * Splits what an action frees into whole_, the bytes only the item held, and shared_, hard-linked
 * data that the tally counts once all its links have gone. Each moved() uses what the last
 * aboutToMove() read.
 */
#include "core/files/freed_bytes.h"

#include <algorithm>

#include "core/files/fs.h"

namespace FS {

void FreedBytes::aboutToMove(const std::string& path, std::int64_t size) {
    pending_ = measure(path).linked;
    pendingSize_ = size;
}

void FreedBytes::moved() {
    gone(pendingSize_, pending_);
    pending_ = {};
    pendingSize_ = 0;
}

void FreedBytes::erased(const platform::FreedTally& links) { shared_.add(links); }

void FreedBytes::wouldGo(std::int64_t size, const HardLinked& linked) { gone(size, linked); }

void FreedBytes::wouldGo(const platform::FileLink& file) { shared_.linkGone(file); }

void FreedBytes::gone(std::int64_t size, const HardLinked& linked) {
    // A size of 100 with 30 linked bytes adds 70; the result is clamped at zero.
    whole_ = saturatingAdd(whole_, std::max<std::int64_t>(0, size - linked.bytes));
    shared_.add(linked.links);
}

std::int64_t FreedBytes::bytes() const { return saturatingAdd(whole_, shared_.bytes()); }

} // namespace FS
