#pragma once
// The junk-cleaner page's words: the bottom bar, the clean confirmation and the item rows.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

namespace CleanupTexts {

// Rows shown per category; the others are summed up in one line.
constexpr std::size_t shownItems = 60;

// "Sélection : 1,2 Go"
QString selection(std::int64_t total);
// "+ 15 autres éléments", plural whatever the number.
QString moreItems(std::size_t hidden);

// The clean confirmation; `permanent` when the Trash would be emptied for good.
QString confirmTitle(std::int64_t total);
QString confirmAction(bool permanent);
QString confirmMessage(bool permanent);

// An item's own name on one line: the last component of its path, with invalid UTF-8 and
// control characters (a newline in a file name) shown as U+FFFD.
QString itemName(const std::string& path);

} // namespace CleanupTexts
