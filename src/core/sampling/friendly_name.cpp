/*
 * Names what a process group shows: a bundle by its declared name or else its file name, any other
 * process by a fixed label for well-known system processes, else by its own name.
 */
#include <array>
#include <utility>

#include "core/bundles/bundle_info.h"
#include "core/files/path_names.h"
#include "core/sampling/proc_list.h"

namespace {

// French labels of well-known system processes that run outside any application bundle.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> processLabels{{
    {"com.apple.Virtualization.VirtualMachine", "Machine virtuelle"},
    {"WindowServer", "Affichage de macOS"},
    {"kernel_task", "Noyau de macOS"},
    {"mds_stores", "Indexation Spotlight"},
    {"mdworker_shared", "Indexation Spotlight"},
    {"photoanalysisd", "Analyse des Photos"},
    {"MTLCompilerService", "Compilation graphique"},
    {"backupd", "Time Machine"},
    {"com.apple.WebKit.WebContent", "Pages web (Safari, Mail…)"},
    {"com.apple.WebKit.Networking", "Réseau des pages web"},
    {"com.apple.WebKit.GPU", "Affichage des pages web"},
    {"com.apple.appkit.xpc.openAndSavePanelService", "Fenêtres Ouvrir / Enregistrer"},
    {"AppleSpell", "Correcteur orthographique"},
    {"Spotlight", "Spotlight"},
    {"corespotlightd", "Indexation Spotlight"},
    {"cloudd", "iCloud"},
    {"bird", "iCloud Drive"},
    {"fileproviderd", "iCloud Drive"},
    {"softwareupdated", "Mises à jour macOS"},
}};

} // namespace

namespace ProcList {

std::string friendlyName(const std::optional<std::string>& appPath, const std::string& process) {
    if (appPath) {
        if (auto bundle = BundleInfo::open(*appPath))
            if (auto name = bundle->name()) return *name;
        // A bundle whose name cannot be read shows its file name without extension:
        // "/Applications/Foo.app" gives "Foo".
        return std::string(PathNames::withoutExtension(PathNames::lastComponent(*appPath)));
    }
    // Exact, case-sensitive match on the whole process name; several names share one label, as the
    // Spotlight indexers do.
    for (const auto& [name, label] : processLabels)
        if (name == process) return std::string(label);
    // Unlisted names are shown as they are.
    return process;
}

} // namespace ProcList
