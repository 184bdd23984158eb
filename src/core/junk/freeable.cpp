/*
 * Gives the bytes a removal would free by feeding scanned items to an FS::FreedBytes, the tracker
 * `clean` also uses.
 */
#include "core/junk/freeable.h"

namespace junk {

void wouldGo(FS::FreedBytes& freed, const std::vector<CleanItem>& items) {
    for (const CleanItem& item : items) freed.wouldGo(item.size, item.linked);
}

std::int64_t freeable(const std::vector<CleanItem>& items) {
    FS::FreedBytes freed;
    wouldGo(freed, items);
    return freed.bytes();
}

// One tracker across all categories lets hard links split between categories be matched and
// counted once.
std::int64_t freeable(const std::vector<CleanCategory>& categories, bool selectedOnly) {
    FS::FreedBytes freed;
    for (const CleanCategory& category : categories)
        if (category.selected || !selectedOnly) wouldGo(freed, category.items);
    return freed.bytes();
}

} // namespace junk
