#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/files/path_names.h"
#include "core/files/freed_bytes.h"
#include "platform/error_text.h"
#include "platform/remove_tree.h"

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
    for (const CleanCategory& category : categories) {
        if (!category.selected || category.items.empty()) continue;
        for (const CleanItem& item : category.items) {
            const std::string name(PathNames::lastComponent(item.url));
            if (category.permanent) {
                if (FS::isProtected(item.url, roots)) continue;  // left in place, silently
                if (!isTrashEntry(item.url, roots)) {
                    report.errors.push_back(name + " : Suppression définitive refusée hors de la Corbeille : " + item.url);
                    continue;
                }
                const FS::Erased erased = FS::eraseForGood(item.url, roots);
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
                    FS::trash(item.url, roots);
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
