#pragma once
// A measured Trash for the texts that show one: `entries` entries that together would free `size`.
#include <cstdint>

#include "core/junk/trash_contents.h"

inline junk::TrashContents trashOf(std::int64_t size, int entries) {
    junk::TrashContents trash;
    trash.items.assign(std::size_t(entries), CleanItem {});
    trash.size = size;
    return trash;
}
