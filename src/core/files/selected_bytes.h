#pragma once
// What files the user chose take on disk: each file's size, data that several of the chosen files
// name through hard links counted once. Not what moving them would free (FS::FreedBytes): data that
// a link outside the choice also names counts here in full, since the chosen file holds it.
#include <cstdint>
#include <set>
#include <utility>

#include "platform/freed_tally.h"

namespace FS {

class SelectedBytes {
public:
    // A chosen file, as the search read it.
    void add(const platform::FileLink& file);
    std::int64_t bytes() const { return bytes_; }

private:
    std::int64_t bytes_ = 0;
    std::set<std::pair<std::uint64_t, std::uint64_t>> counted_;  // data with several links, already added
};

} // namespace FS
