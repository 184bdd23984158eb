#pragma once
// The one-click clean of the tray panel and the junk figure of the system monitor: the
// application caches and the logs.
#include <vector>

#include "core/files/clean_report.h"
#include "core/junk/clean_item.h"
#include "platform/system_roots.h"

namespace QuickClean {
// The "userCaches" items, then the "logs" items, each in scan order.
std::vector<CleanItem> junkItems(const SystemRoots& roots = SystemRoots::current());
// Scans both categories, selects them and moves every item to the Trash.
CleanReport run(const SystemRoots& roots = SystemRoots::current());
}
