#pragma once
// The bytes a series of moves to the Trash frees on the item's volume: each item's measured size,
// less the data it shares with other links through hard links; that shared data counts once every
// link of it has gone in the same series.
#include <cstdint>
#include <string>

#include "platform/freed_tally.h"

namespace FS {

class MovedBytes {
public:
    // Reads the hard-linked data of `path` (measured at `size`) just before it moves.
    void aboutToMove(const std::string& path, std::int64_t size);
    // The item read last has moved.
    void moved();
    std::int64_t bytes() const;

private:
    std::int64_t whole_ = 0;
    platform::FreedTally shared_;
    platform::FreedTally pending_;
    std::int64_t pendingOwn_ = 0;
};

} // namespace FS
