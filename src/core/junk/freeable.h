#pragma once
// What removing scanned junk would free, told before the removal by the rule its report follows
// (FS::FreedBytes): hard-linked data counts once, and only when all its links are among the items.
#include <cstdint>
#include <vector>

#include "core/files/freed_bytes.h"
#include "core/junk/clean_category.h"
#include "core/junk/clean_item.h"

namespace junk {

// Counts every item of `items` as gone.
void wouldGo(FS::FreedBytes& freed, const std::vector<CleanItem>& items);

// What removing all of `items` would free.
std::int64_t freeable(const std::vector<CleanItem>& items);
// What removing the items of `categories` would free: every category's, or with `selectedOnly`
// those of the selected ones.
std::int64_t freeable(const std::vector<CleanCategory>& categories, bool selectedOnly);

} // namespace junk
