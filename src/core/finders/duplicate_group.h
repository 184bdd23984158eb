#pragma once
// One set of byte-identical files, oldest first: the first is the copy to keep.
#include <cstdint>
#include <string>
#include <vector>

#include "core/finders/file_entry.h"

struct DuplicateGroup {
    std::string id;                 // random UUID text, new for every scan
    std::int64_t size = 0;          // the size every file of the group has (allocated size)
    std::vector<FileEntry> files;   // at least two when built; pages remove the ones trashed

    // size × (number of distinct data − 1): what removing all copies but one frees, hard links
    // to one data counting once (entries of unknown identity each count); 0 when empty.
    // Saturates instead of overflowing.
    std::int64_t wastedBytes() const;

    // A fresh random identifier (version 4 UUID, upper-case text).
    static std::string newId();
};
