#pragma once
// Every text of the smart-scan page that depends on a value, worked out apart from the widgets.
#include <QString>

#include <cstdint>
#include <optional>

#include "core/files/clean_report.h"
#include "core/files/fmt.h"
#include "core/junk/trash_contents.h"
#include "core/sampling/app_usage.h"
#include "core/sampling/memory_stats.h"

namespace SmartScanTexts {

// "Bonjour ✨" before 18 h, "Bonsoir ✨" from 18 h on.
QString greeting(int hour);
// The local hour (0 to 23) of `when`.
int localHour(Date when);

// The byte count in file style.
QString bytes(std::int64_t count);

// Application, wired and compressed memory as a whole percentage of the total, without the sign;
// "0" when the total is unknown.
QString memoryPercent(const MemoryStats& memory);

// `when` relative to `now` in French, full units, in the largest unit that is not zero
// ("il y a 5 minutes", "dans 2 jours").
QString relativeDate(Date when, Date now);
// "Jamais" without a date, else the relative date with its first letter upper-cased.
QString lastCleaned(std::optional<Date> when, Date now);

// "40 %" for a progress of 0.4: the whole percentage, truncated.
QString progressPercent(double progress);

struct TileText {
    QString value;
    QString detail;
};
// "—" for a Trash that could not be read, "Vide" for an empty one, else what emptying it frees
// (entries that hold nothing show as their 0 bytes).
TileText trashTile(const std::optional<junk::TrashContents>& trash);
TileText memoryTile(const MemoryStats& memory, const std::optional<AppUsage>& topApp);
TileText startupTile(int startupCount);

// "Nettoyer " and the amount, the clean button's label.
QString cleanButton(std::int64_t toClean);

// The question asked before a clean. `emptiesTrash`: the clean deletes the Trash for good.
struct Confirmation {
    QString title;
    QString action;
    QString message;
    bool destructive = false;
};
Confirmation confirmation(std::int64_t toClean, bool emptiesTrash);

// "… libérés", the report's headline.
QString freed(std::int64_t bytes);
// The report's mark: "checkmark" when the clean removed or freed anything, else the warning
// triangle of the pages' banners, "exclamationmark.triangle.fill".
QString reportSymbol(const CleanReport& report);
// The report's sentence: the count, and the items left in place when some could not be removed,
// said to be in use only when every one of them was.
QString reportSentence(const CleanReport& report);
// What the sentence tells on demand when items stayed: the sentence, then the items and their
// reasons (CleanReport::details); empty when every item went.
QString reportDetails(const CleanReport& report);

} // namespace SmartScanTexts
