#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/files/path_names.h"
#include "core/files/freed_bytes.h"
#include "platform/error_text.h"
#include "platform/remove_tree.h"
#include "platform/trash.h"

namespace CacheScanner {

namespace {

// Deleting for good is only ever done to the Trash's own entries, whatever a caller hands in.
bool isTrashEntry(const std::string& path, const SystemRoots& roots) {
    if (roots.trashDir.empty()) return false;
    const std::string item = FS::standardized(path);
    const std::string folder = FS::standardized(roots.trashFiles());
    return item.size() > folder.size() + 1 && item.compare(0, folder.size(), folder) == 0 &&
           item[folder.size()] == '/' && item.find('/', folder.size() + 1) == std::string::npos;
}

} // namespace

std::string erasureFailure(const std::string& entry, int error) {
    return std::string(PathNames::lastComponent(entry)) + " : Impossible de supprimer l'élément : " +
           platform::removalFailure(error);
}

void addErasureFailure(CleanReport& report, const std::string& entry, int error) {
    report.errors.push_back(erasureFailure(entry, error));
    if (platform::meansInUse(error)) ++report.inUse;
}

CleanReport clean(const std::vector<CleanCategory>& categories, const SystemRoots& roots) {
    CleanReport report;
    // Hard-linked data counts once every link of it has gone in this clean, whichever way each went.
    FS::FreedBytes freed;
    // Nothing is removed under a home folder that is not the user's own, nor from a Trash that
    // is not: each item says why.
    const std::optional<std::string> homeRefused = FS::homeRefusal(roots);
    for (const CleanCategory& category : categories) {
        if (!category.selected || category.items.empty()) continue;
        std::optional<std::string> refused = homeRefused;
        if (!refused && category.permanent) {
            const platform::OwnPlace files = platform::Trash(roots).holdFiles();
            if (files.unsafe()) refused = files.reason();
        }
        for (const CleanItem& item : category.items) {
            const std::string name(PathNames::lastComponent(item.url));
            if (category.permanent && FS::isProtected(item.url, roots)) continue;  // left in place, silently
            if (refused) {
                report.errors.push_back(name + " : " + *refused);
                continue;
            }
            if (category.permanent) {
                if (!isTrashEntry(item.url, roots)) {
                    report.errors.push_back(name + " : Suppression définitive refusée hors de la Corbeille : " + item.url);
                    continue;
                }
                const FS::Erased erased = FS::eraseForGood(item.url, roots, item.node);
                if (erased.refused) continue;  // protected where it really is: left in place, silently
                // What went is freed even when a part of the entry stayed.
                freed.erased(erased.freed);
                if (erased.error != 0) {
                    addErasureFailure(report, item.url, erased.error);
                    continue;
                }
            } else {
                freed.aboutToMove(item.url, item.size);
                try {
                    // Junk is found by the program itself: it moves only from the user's own places,
                    // and only the object the scan found there.
                    FS::trashFromOwnPlace(item.url, roots, {{}, item.node});
                } catch (const FS::Error& error) {
                    report.errors.push_back(name + " : " + error.what());
                    if (error.domain == "POSIX" && platform::meansInUse(error.code)) ++report.inUse;
                    continue;
                }
                freed.moved();
            }
            ++report.count;
        }
    }
    report.freed = freed.bytes();
    return report;
}

} // namespace CacheScanner
