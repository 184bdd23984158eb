#pragma once
// The bytes one action (a clean, an uninstall, a move of found files) frees by moving items to the
// Trash and deleting Trash entries: each moved item's measured size less the data it shares with
// other links through hard links, plus the data whose links all went in the same action, however
// each link went.
#include <cstdint>
#include <string>

#include "platform/freed_tally.h"

namespace FS {

class FreedBytes {
public:
    // Reads the hard-linked data of `path` (measured at `size`) just before it moves.
    void aboutToMove(const std::string& path, std::int64_t size);
    // The item read last has moved.
    void moved();
    // The links a deletion for good removed.
    void erased(const platform::FreedTally& links);
    std::int64_t bytes() const;

private:
    std::int64_t whole_ = 0;
    platform::FreedTally shared_;
    platform::FreedTally pending_;
    std::int64_t pendingOwn_ = 0;
};

} // namespace FS
