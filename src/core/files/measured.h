#pragma once
// What one walk read of an item: its on-disk size and, for what removing it would free, the
// files in it that have other links.
#include <cstdint>

#include "platform/freed_tally.h"

namespace FS {

// The item's files with more than one link, each told to `links` as a link that goes, and the
// bytes the item's size counted for them.
struct HardLinked {
    platform::FreedTally links;
    std::int64_t bytes = 0;

    void add(const HardLinked& other);
    bool operator==(const HardLinked&) const = default;
};

struct Measured {
    std::int64_t size = 0;  // FS::size
    HardLinked linked;
};

} // namespace FS
