#include "core/launchd/launch_inventory.h"

#include <algorithm>
#include <optional>

#include "core/files/display_name.h"
#include "core/files/fs.h"
#include "core/launchd/label_text.h"
#include "platform/folder_listing.h"
#include "platform/program_runner.h"
#include "platform/property_list.h"

namespace LaunchInventory {
namespace {

constexpr std::string_view extension = ".plist";

struct Folder {
    std::string path;
    LaunchItem::Scope scope;
};

// The user's LaunchAgents folder; nothing without an absolute home.
std::optional<std::string> userAgentsFolder(const SystemRoots& roots) {
    if (!roots.hasHome() || roots.home.front() != '/') return std::nullopt;
    return roots.inHome("Library/LaunchAgents");
}

std::vector<Folder> folders(const SystemRoots& roots) {
    std::vector<Folder> out;
    if (auto user = userAgentsFolder(roots)) out.push_back({*user, LaunchItem::Scope::user});
    out.push_back({roots.inSystem("/Library/LaunchAgents"), LaunchItem::Scope::global});
    out.push_back({roots.inSystem("/Library/LaunchDaemons"), LaunchItem::Scope::daemon});
    return out;
}

// The names directly inside the folder, hidden ones included, in the order the system gives them.
std::vector<std::string> entryNames(const std::string& folder) {
    return platform::folderNames(folder).value_or(std::vector<std::string>{});
}

// "job.plist", case-sensitive; a name that is only the extension has none.
bool hasPlistExtension(const std::string& name) {
    return name.size() > extension.size() && name.ends_with(extension);
}

std::optional<LaunchItem> readJob(const std::string& folder, const std::string& name, LaunchItem::Scope scope) {
    std::string path = folder + "/" + name;
    auto list = platform::PropertyList::readFile(path, maxPropertyListBytes);
    if (!list || !list->isDictionary()) return std::nullopt;

    LaunchItem item;
    item.url = path;
    item.scope = scope;
    // A label that shows as nothing would make a blank row: the file's name stands in, as for a
    // missing one.
    auto label = list->string("Label");
    item.label = label && !Text::isBlankAsShown(*label) ? *label : name.substr(0, name.size() - extension.size());

    auto arguments = list->stringArray("ProgramArguments");
    bool argumentsUsable = arguments && !arguments->empty() && arguments->size() == list->arraySize("ProgramArguments");
    if (auto program = list->string("Program"))
        item.program = *program;
    else
        item.program = argumentsUsable ? arguments->front() : "—";

    if (auto flag = list->boolean("RunAtLoad"))
        item.runAtLoad = *flag;
    else
        item.runAtLoad = list->integer("RunAtLoad") == 1;  // 1 and 0 stand for true and false
    return item;
}

// Whether the file lies directly in the user's LaunchAgents folder with the extension a job has.
bool isUserJobFile(const std::string& path, const SystemRoots& roots) {
    auto user = userAgentsFolder(roots);
    if (!user) return false;
    std::string folder = *user + "/";
    if (!path.starts_with(folder)) return false;
    std::string name = path.substr(folder.size());
    return name.find('/') == std::string::npos && hasPlistExtension(name);
}

} // namespace

std::vector<LaunchItem> list(const SystemRoots& roots) {
    std::vector<LaunchItem> items;
    for (const auto& folder : folders(roots)) {
        for (const auto& name : entryNames(folder.path)) {
            if (!hasPlistExtension(name)) continue;
            auto item = readJob(folder.path, name, folder.scope);
            if (item && !item->label.starts_with("com.apple.")) items.push_back(std::move(*item));
        }
    }
    // Compare composed forms, so canonically equivalent labels count as equal.
    std::vector<std::pair<std::string, LaunchItem>> keyed;
    keyed.reserve(items.size());
    for (auto& item : items) keyed.emplace_back(LabelText::composed(item.label), std::move(item));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    items.clear();
    for (auto& [key, item] : keyed) items.push_back(std::move(item));
    return items;
}

std::int32_t run(const std::string& executable, const std::vector<std::string>& arguments) {
    auto result = platform::runProgram(executable, arguments, false);
    return result.started ? result.exitStatus : -1;
}

void disable(const LaunchItem& item, const SystemRoots& roots) {
    if (item.scope != LaunchItem::Scope::user) return;
    // Only a job file the listing could have given is booted out and moved.
    if (!isUserJobFile(item.url, roots)) throw FS::Error("Tessora", 1, "Emplacement protégé : " + item.url);
    run(roots.launchctlCommand, {"bootout", "gui/" + std::to_string(roots.uid), item.url});
    FS::trash(item.url, roots);
}

} // namespace LaunchInventory
