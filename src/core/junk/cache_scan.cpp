#include <algorithm>
#include <string_view>
#include <sys/stat.h>
#include <unordered_set>

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/files/path_names.h"
#include "core/junk/parallel_sizes.h"
#include "platform/folder_listing.h"
#include "platform/trash.h"

namespace CacheScanner {

namespace {

// The ids whose roots are listed child by child; any other id takes its roots whole.
bool listsChildren(const std::string& id) {
    return id == "userCaches" || id == "logs" || id == "xcode" || id == "savedState" || id == "trash";
}

// The direct children of a folder in the file system's order, hidden ones included; none when
// it cannot be listed.
std::vector<std::string> childrenOf(const std::string& folder) {
    std::vector<std::string> children;
    const std::string prefix = folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : platform::folderNames(folder).value_or(std::vector<std::string>{}))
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

// The Trash's entries as one listing gave them; nothing when the Trash could not be read. The
// Trash refuses to be read through a files/ or info/ folder that is a link.
using TrashListing = std::optional<std::vector<std::string>>;

// What a root offers before the tests: its children, or itself; the Trash's entries for "trash".
std::vector<std::string> listedIn(const Spec& spec, const std::string& root, const TrashListing& trashListing) {
    if (spec.id == "trash") return trashListing.value_or(std::vector<std::string>{});
    return listsChildren(spec.id) ? childrenOf(root) : std::vector<std::string>{root};
}

// The candidates of one category, in gathering order (roots in table order, then listing order).
std::vector<std::string> candidatesOf(const Spec& spec, const platform::Trash& trash, const TrashListing& trashListing) {
    std::vector<std::string> candidates;
    std::unordered_set<std::string> seen;
    for (const std::string& root : spec.roots) {
        struct stat st;
        if (::stat(root.c_str(), &st) != 0) continue;  // missing (a link at the root is followed)
        for (std::string& candidate : listedIn(spec, root, trashListing)) {
            std::string key = FS::standardized(candidate);
            if (seen.count(key) || dropped(spec, root, PathNames::lastComponent(candidate))) continue;
            // A Trash of the user's (a volume's .Trash-UID left by an earlier move, say) is no junk;
            // the Trash's own entries lie inside one and cannot hold one.
            if (spec.id != "trash" && trash.holdsOwnTrash(candidate)) continue;
            seen.insert(std::move(key));
            candidates.push_back(std::move(candidate));
        }
    }
    return candidates;
}

// The categories of `kept`, in their order, with their items measured; the "trash" category's
// entries are those of `trashListing`.
std::vector<CleanCategory> scanKept(const std::vector<Spec>& kept, const platform::Trash& trash,
                                    const TrashListing& trashListing) {
    // Gather every category's candidates first, then measure them all together.
    std::vector<std::vector<std::string>> candidates;
    std::vector<std::string> all;
    for (const Spec& spec : kept) {
        candidates.push_back(candidatesOf(spec, trash, trashListing));
        all.insert(all.end(), candidates.back().begin(), candidates.back().end());
    }
    std::vector<FS::Measured> measured = junk::measureAll(all);

    std::vector<CleanCategory> result;
    std::size_t at = 0;
    for (std::size_t c = 0; c < kept.size(); ++c) {
        const Spec& spec = kept[c];
        CleanCategory category{spec.id, spec.title, spec.icon, spec.detail, spec.permanent, {}, spec.selectedByDefault};
        for (std::string& path : candidates[c]) {
            FS::Measured& item = measured[at++];
            // Junk that holds nothing is not worth offering, but every entry of the Trash is: one
            // that holds nothing still keeps the Trash from being empty.
            if (item.size >= 1 || spec.id == "trash")
                category.items.push_back({std::move(path), item.size, std::move(item.linked)});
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
    return scanKept(kept, trash, withTrash ? trash.entries() : std::nullopt);
}

std::optional<CleanCategory> scanTrash(const SystemRoots& roots) {
    const platform::Trash trash(roots);
    TrashListing listing = trash.entries();
    if (!listing) return std::nullopt;
    std::vector<Spec> kept;
    for (Spec& spec : specs(roots))
        if (spec.id == "trash") kept.push_back(std::move(spec));
    return std::move(scanKept(kept, trash, listing).front());  // the table always has "trash"
}

} // namespace CacheScanner
