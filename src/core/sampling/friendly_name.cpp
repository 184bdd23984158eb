#include <array>
#include <sys/stat.h>
#include <utility>

#include "core/files/path_names.h"
#include "core/sampling/proc_list.h"
#include "platform/property_list.h"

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

// The bundle's information dictionary; nothing when the path is not a folder or the
// dictionary is missing, unreadable, oversized or malformed.
std::optional<platform::PropertyList> infoDictionary(const std::string& bundle) {
    struct stat st {};
    if (::stat(bundle.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return std::nullopt;
    auto info = platform::PropertyList::readFile(bundle + "/Contents/Info.plist");
    if (!info || !info->isDictionary()) return std::nullopt;
    return info;
}

} // namespace

namespace ProcList {

std::string friendlyName(const std::optional<std::string>& appPath, const std::string& process) {
    if (appPath) {
        if (auto info = infoDictionary(*appPath)) {
            if (auto name = info->string("CFBundleDisplayName")) return *name;
            if (auto name = info->string("CFBundleName")) return *name;
        }
        return std::string(PathNames::withoutExtension(PathNames::lastComponent(*appPath)));
    }
    for (const auto& [name, label] : processLabels)
        if (name == process) return std::string(label);
    return process;
}

} // namespace ProcList
