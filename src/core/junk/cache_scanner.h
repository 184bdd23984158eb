#pragma once
// The junk engine: six fixed categories of cleanable files under the user's home, measured by
// `scan` and removed by `clean` (to the Trash, or for good for the Trash's own entries).
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/files/clean_report.h"
#include "core/junk/clean_category.h"
#include "platform/system_roots.h"

namespace CacheScanner {

struct Spec {
    std::string id;
    std::string title;
    std::string icon;
    std::string detail;
    std::vector<std::string> roots;  // absolute; empty when there is no usable home folder
    bool permanent = false;
    bool selectedByDefault = false;
};

// The category table, built anew from `roots` on every call, in display order.
std::vector<Spec> specs(const SystemRoots& roots = SystemRoots::current());

// The chosen categories (all six without a set), in table order, each with its items sized and
// sorted largest first. Categories with nothing found are returned all the same. An item that
// holds nothing is offered only in "trash", which offers every entry of the Trash. The user's own
// Trash folders (a volume's .Trash-UID, say) are never items.
std::vector<CleanCategory> scan(std::optional<std::set<std::string>> only = std::nullopt,
                                const SystemRoots& roots = SystemRoots::current());

// The "trash" category as `scan` gives it, from one listing of the Trash: every entry, measured.
// Nothing when the Trash cannot be read; no items for one not created yet.
std::optional<CleanCategory> scanTrash(const SystemRoots& roots = SystemRoots::current());

// The report's line for an entry of the Trash that could not be deleted for good: its name, then
// the reason for `error` (an errno, or platform::mountPointLeft).
std::string erasureFailure(const std::string& entry, int error);
// Adds that line to `report`, counting the entry in `inUse` when the error says so. Every
// emptying of the Trash reports its failures so.
void addErasureFailure(CleanReport& report, const std::string& entry, int error);

// Removes the items of the selected categories; every failure is one line of the report.
CleanReport clean(const std::vector<CleanCategory>& categories, const SystemRoots& roots = SystemRoots::current());

} // namespace CacheScanner
