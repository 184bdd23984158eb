#pragma once
// What the menu-bar extra shows for the monitor's values: texts, fractions and colours, apart
// from any drawing so that each rule can be checked on its own.
#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>
#include <sys/types.h>

#include "core/files/clean_report.h"
#include "core/junk/trash_contents.h"
#include "core/sampling/app_usage.h"
#include "core/sampling/memory_stats.h"

// The colours the extra fixes itself.
namespace MenuBarColors {
QColor green();   // #1ED6A8: low disk use, quick clean
QColor red();     // #FF5C6C: full disk, final confirmations
QColor pink();    // #FF5C9E: the Trash
QColor cyan();    // #35D3FF: memory
QColor yellow();  // #FFC53D: processor
}

namespace MenuBarFigures {

// Free space in decimal gigabytes with a decimal comma: one decimal below 100 ("45,3 Go", and
// "100,0 Go" for 99.96 GB, the precision being chosen before rounding), none from 100 up ("246 Go").
QString freeSpace(std::int64_t diskFree);

// The whole part of `fraction` × 100, truncated toward zero, then " %" ("43 %" for 0.437).
QString percent(double fraction);

// The byte-count text of the program; memory figures above the signed 64-bit range show as its top.
QString bytes(std::int64_t count);
QString bytes(std::uint64_t count);

// Red above 0.9, amber above 0.75, else green (0.9 itself is amber, 0.75 green).
QColor diskColor(double usedRatio);

// Application + wired + compressed memory, kept within 64 bits.
std::uint64_t memoryUsed(const MemoryStats& memory);
// Used memory as a fraction of the total; 0 while the total is unknown.
double memoryRatio(const MemoryStats& memory);

// The Trash tile's figure: no size without access, "Vide" for a Trash without entries, else what
// emptying it frees ("Zéro Ko" for entries that hold nothing).
QString trashText(const std::optional<junk::TrashContents>& trash);

// The quick clean's status line.
struct QuickCleanStatus {
    QString text;
    bool failed = false;  // some items could not be cleaned: told in the system orange
    QString reasons {};   // for a failed clean: its CleanReport::details
};
// The first that applies: running; last result, with a tick only when every item was cleaned and
// else the count of items that could not be; not measured yet; junk found.
QuickCleanStatus quickCleanStatus(bool cleaning, const std::optional<CleanReport>& lastReport,
                                  std::optional<std::int64_t> junkSize);

// Whether an application row offers to quit it: the user's own, not this program, and an application bundle.
bool canQuit(const AppUsage& app, pid_t ownPid);

} // namespace MenuBarFigures
