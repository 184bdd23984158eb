/*
 * Builds the category table from the given roots in display order, and `scan` keeps that order.
 * Every root is an absolute path under the home folder, or for "trash" the Trash's files folder. A
 * home that is missing or not absolute still gives all six categories, but each has no roots and
 * so offers nothing.
 */
#include "core/junk/cache_scanner.h"

namespace CacheScanner {

std::vector<Spec> specs(const SystemRoots& roots) {
    // Engines do nothing without an absolute home folder: no root is offered then.
    const bool usable = roots.hasHome() && roots.home.front() == '/';
    // Turns home-relative paths into absolute ones; when the home is not usable it gives an empty
    // list instead of paths that are not absolute.
    auto inHome = [&](std::initializer_list<const char*> relatives) {
        std::vector<std::string> out;
        if (usable)
            for (const char* relative : relatives) out.push_back(roots.inHome(relative));
        return out;
    };
    std::vector<std::string> trashRoots;
    // "trash" gets its single root only when both the home and the Trash folder are absolute
    // paths.
    if (usable && !roots.trashDir.empty() && roots.trashDir.front() == '/') trashRoots.push_back(roots.trashFiles());

    // Each entry is id, title, icon, detail, roots, permanent, selectedByDefault; only "trash" is
    // permanent, and only the first three are selected by default.
    return {
        {"userCaches", "Caches des applications", "internaldrive",
         "Fichiers recréés automatiquement par les applis (navigateurs, Spotify, Adobe…).",
         inHome({"Library/Caches"}), false, true},
        {"logs", "Journaux", "doc.text", "Fichiers de log des applications et rapports de plantage.",
         inHome({"Library/Logs", "Library/Logs/DiagnosticReports"}), false, true},
        {"xcode", "Données Xcode", "hammer",
         "DerivedData, caches des simulateurs et anciens supports d'appareils iOS.",
         inHome({"Library/Developer/Xcode/DerivedData", "Library/Developer/Xcode/iOS DeviceSupport",
                 "Library/Developer/CoreSimulator/Caches"}),
         false, true},
        {"devTools", "Caches des outils de développement", "shippingbox",
         "npm, Yarn, Gradle, CocoaPods, pip — retéléchargés à la demande.",
         inHome({".npm/_cacache", ".gradle/caches", ".cache/pip", ".cocoapods/repos"}), false, false},
        {"savedState", "États de fenêtres enregistrés", "macwindow.on.rectangle",
         "Restauration des fenêtres à la réouverture des applis.", inHome({"Library/Saved Application State"}), false,
         false},
        {"trash", "Corbeille", "trash", "Vidage définitif de la Corbeille — irréversible.", trashRoots, true, false},
    };
}

} // namespace CacheScanner
