#include <algorithm>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/files/path_names.h"
#include "core/junk/parallel_sizes.h"
#include "platform/folder_listing.h"
#include "platform/own_place.h"
#include "platform/trash.h"

namespace CacheScanner {

namespace {

// The ids whose roots are listed child by child; any other id takes its roots whole.
bool listsChildren(const std::string& id) {
    return id == "userCaches" || id == "logs" || id == "xcode" || id == "savedState" || id == "trash";
}

// The direct children of a held folder in the file system's order, hidden ones included, named
// under the folder's path as written; none when it cannot be listed.
std::vector<std::string> childrenOf(const std::string& folder, const platform::OwnPlace& held) {
    std::vector<std::string> children;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : platform::folderNames(held.folder.get()).value_or(std::vector<std::string>{}))
        children.push_back(prefix + name);
    return children;
}

bool dropped(const Spec& spec, const std::string& root, std::string_view name) {
    if (name == ".DS_Store") return true;
    // That folder's contents are the items of the second "logs" root.
    if (spec.id == "logs" && PathNames::lastComponent(root) == "Logs" && name == "DiagnosticReports") return true;
    if (spec.id == "userCaches" && (name.starts_with("com.apple.") || name == "CloudKit")) return true;
    return false;
}

// The Trash's entries as one listing gave them (nothing when it could not be read), with why it
// was refused when its way is not the user's own. The Trash refuses to be read through a files/
// or info/ folder that is a link.
struct TrashListing {
    std::optional<std::vector<std::string>> entries;
    std::string refusal;
};

TrashListing listingOf(const platform::Trash& trash) {
    TrashListing listing;
    listing.entries = trash.entries(&listing.refusal);
    return listing;
}

// What a root offers before the tests: its children, or itself; the Trash's entries for "trash".
// A root is read only through a way that is the user's own (for a whole root, the way to the
// folder that holds it); one that is not adds why to `skipped`, a missing one nothing.
std::vector<std::string> listedIn(const Spec& spec, const std::string& root, const TrashListing& trashListing,
                                  const SystemRoots& roots, std::vector<std::string>& skipped) {
    if (spec.id == "trash") {
        if (!trashListing.refusal.empty()) skipped.push_back(trashListing.refusal);
        return trashListing.entries.value_or(std::vector<std::string>{});
    }
    const bool children = listsChildren(spec.id);
    std::string folder = root, name;
    int error = 0;
    if (!children && !platform::ItemLocation::split(root, folder, name, error)) return {};
    const platform::OwnPlace place = platform::holdOwnPlace(folder, roots.uid);
    if (place.unsafe()) skipped.push_back(place.reason());
    if (!place.ok()) return {};
    if (children) return childrenOf(root, place);
    struct stat st;
    if (::stat(root.c_str(), &st) != 0) return {};  // missing (a link at the root is followed)
    return {root};
}

// The candidates of one category, in gathering order (roots in table order, then listing order).
std::vector<std::string> candidatesOf(const Spec& spec, const platform::Trash& trash, const TrashListing& trashListing,
                                      const SystemRoots& roots, std::vector<std::string>& skipped) {
    std::vector<std::string> candidates;
    std::unordered_set<std::string> seen;
    for (const std::string& root : spec.roots) {
        for (std::string& candidate : listedIn(spec, root, trashListing, roots, skipped)) {
            std::string key = FS::standardized(candidate);
            if (seen.count(key) || dropped(spec, root, PathNames::lastComponent(candidate))) continue;
            // A Trash of the user's (a volume's .Trash-UID left by an earlier move, say) is no junk;
            // the Trash's own entries lie inside one and cannot hold one.
            if (spec.id != "trash" && trash.holdsOwnTrash(candidate)) continue;
            seen.insert(std::move(key));
            candidates.push_back(std::move(candidate));
        }
    }
    // Roots under one folder that is not the user's own give the same line once.
    std::vector<std::string> once;
    for (std::string& line : skipped)
        if (std::find(once.begin(), once.end(), line) == once.end()) once.push_back(std::move(line));
    skipped = std::move(once);
    return candidates;
}

// The categories of `kept`, in their order, with their items measured; the "trash" category's
// entries are those of `trashListing`.
std::vector<CleanCategory> scanKept(const std::vector<Spec>& kept, const platform::Trash& trash,
                                    const TrashListing& trashListing, const SystemRoots& roots) {
    // Gather every category's candidates first, then measure them all together. Under a home
    // folder that is not the user's own, nothing is offered, and every category says why.
    const std::optional<std::string> homeRefused = FS::homeRefusal(roots);
    std::vector<std::vector<std::string>> candidates;
    std::vector<std::vector<std::string>> skipped(kept.size());
    std::vector<std::string> all;
    for (std::size_t c = 0; c < kept.size(); ++c) {
        if (homeRefused) {
            candidates.emplace_back();
            skipped[c].push_back(*homeRefused);
            continue;
        }
        candidates.push_back(candidatesOf(kept[c], trash, trashListing, roots, skipped[c]));
        all.insert(all.end(), candidates.back().begin(), candidates.back().end());
    }
    // What each item is, before it is measured: a clean acts only on the objects found here.
    std::vector<platform::NodeId> ids;
    ids.reserve(all.size());
    for (const std::string& path : all) ids.push_back(platform::nodeIdAt(path));
    std::vector<FS::Measured> measured = junk::measureAll(all);

    std::vector<CleanCategory> result;
    std::size_t at = 0;
    for (std::size_t c = 0; c < kept.size(); ++c) {
        const Spec& spec = kept[c];
        CleanCategory category{spec.id,        spec.title, spec.icon, spec.detail, spec.permanent, {},
                               spec.selectedByDefault, std::move(skipped[c])};
        for (std::string& path : candidates[c]) {
            const std::size_t i = at++;
            FS::Measured& item = measured[i];
            // Junk that holds nothing is not worth offering, but every entry of the Trash is: one
            // that holds nothing still keeps the Trash from being empty.
            if (item.size >= 1 || spec.id == "trash")
                category.items.push_back({std::move(path), item.size, ids[i], std::move(item.linked)});
        }
        std::stable_sort(category.items.begin(), category.items.end(),
                         [](const CleanItem& a, const CleanItem& b) { return a.size > b.size; });
        result.push_back(std::move(category));
    }
    return result;
}

} // namespace

std::vector<CleanCategory> scan(std::optional<std::set<std::string>> only, const SystemRoots& roots) {
    std::vector<Spec> kept;
    for (Spec& spec : specs(roots))
        if (!only || only->count(spec.id)) kept.push_back(std::move(spec));
    const platform::Trash trash(roots);
    const bool withTrash = std::any_of(kept.begin(), kept.end(), [](const Spec& spec) { return spec.id == "trash"; });
    return scanKept(kept, trash, withTrash ? listingOf(trash) : TrashListing{}, roots);
}

std::optional<CleanCategory> scanTrash(const SystemRoots& roots) {
    const platform::Trash trash(roots);
    const TrashListing listing = listingOf(trash);
    if (!listing.entries) return std::nullopt;
    std::vector<Spec> kept;
    for (Spec& spec : specs(roots))
        if (spec.id == "trash") kept.push_back(std::move(spec));
    return std::move(scanKept(kept, trash, listing, roots).front());  // the table always has "trash"
}

} // namespace CacheScanner
