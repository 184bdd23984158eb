#pragma once
// The bytes one action (a clean, an uninstall, a move of found files) frees by moving items to the
// Trash and deleting Trash entries: each moved item's measured size less the data it shares with
// other links through hard links, plus the data whose links all went in the same action, however
// each link went. The same rule tells beforehand what an action would free, from what the scans
// recorded of the items, so that every figure that promises space is the one the report gives.
#include <cstdint>
#include <string>

#include "core/files/measured.h"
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

    // An item as a scan measured it (FS::measure), counted as gone: for what an action would free.
    void wouldGo(std::int64_t size, const HardLinked& linked);
    // A single file as a search read it, counted as gone.
    void wouldGo(const platform::FileLink& file);

    std::int64_t bytes() const;

private:
    void gone(std::int64_t size, const HardLinked& linked);

    std::int64_t whole_ = 0;
    platform::FreedTally shared_;
    HardLinked pending_;
    std::int64_t pendingSize_ = 0;
};

} // namespace FS
