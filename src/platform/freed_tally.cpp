/*
 * Sums freed bytes: single-link files go straight into a running total, while shared ones are
 * grouped by device and inode until bytes() sees whether all their links went.
 */
#include "platform/freed_tally.h"

#include <algorithm>
#include <sys/sysmacros.h>

#include "platform/allocated_size.h"

namespace platform {

namespace {
std::int64_t plus(std::int64_t a, std::int64_t b) {
    std::int64_t out;
    // Saturates at INT64_MAX instead of wrapping.
    return __builtin_add_overflow(a, b, &out) ? INT64_MAX : out;
}
} // namespace

FileLink FileLink::of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_nlink, allocatedSize(st)}; }

FileLink FileLink::of(const struct statx& st) {
    return {makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, st.stx_nlink, allocatedSize(st)};
}

void FreedTally::linkGone(const FileLink& link) {
    if (link.links <= 1) {
        // The last link: a removal for good sees the count drop to 1 as the others go before it.
        whole_ = plus(whole_, link.bytes);
        return;
    }
    Shared& data = shared_[{link.device, link.inode}];
    // The largest count seen is kept, since later links of the same file are read after earlier
    // ones went and show fewer.
    data.links = std::max(data.links, link.links);
    data.bytes = link.bytes;
    ++data.gone;
}

void FreedTally::add(const FreedTally& other) {
    whole_ = plus(whole_, other.whole_);
    for (const auto& [key, theirs] : other.shared_) {
        Shared& data = shared_[key];
        data.links = std::max(data.links, theirs.links);
        data.bytes = theirs.bytes;
        data.gone += theirs.gone;
    }
}

std::int64_t FreedTally::bytes() const {
    std::int64_t total = whole_;
    for (const auto& [key, data] : shared_)
        if (data.gone >= data.links) total = plus(total, data.bytes);
    return total;
}

} // namespace platform
