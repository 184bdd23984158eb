#include "core/launchd/launch_inventory.h"

#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

#include "core/files/display_name.h"
#include "core/files/fs.h"
#include "core/launchd/label_text.h"
#include "platform/descriptor.h"
#include "platform/folder_listing.h"
#include "platform/item_location.h"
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

// "job.plist", case-sensitive; a name that is only the extension has none.
bool hasPlistExtension(const std::string& name) {
    return name.size() > extension.size() && name.ends_with(extension);
}

// The list named `name` in the open folder, with the file it is (a link as the link) read first:
// what a turn-off may move is that object, whose bytes are the ones read here.
std::optional<platform::PropertyList> readList(int folder, const std::string& name, platform::NodeId& node) {
    platform::Descriptor itself(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!itself.valid() || ::fstat(itself.get(), &st) != 0) return std::nullopt;
    node = {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
    if (!S_ISLNK(st.st_mode)) return platform::PropertyList::readOpen(itself.get(), maxPropertyListBytes);
    // A link is read through, as launchd reads it.
    platform::Descriptor target(::openat(folder, name.c_str(), O_PATH | O_CLOEXEC));
    if (!target.valid()) return std::nullopt;
    return platform::PropertyList::readOpen(target.get(), maxPropertyListBytes);
}

std::optional<LaunchItem> readJob(int folder, const Folder& where, const std::string& name) {
    platform::NodeId node;
    auto list = readList(folder, name, node);
    if (!list || !list->isDictionary()) return std::nullopt;

    LaunchItem item;
    item.url = where.path + "/" + name;
    item.scope = where.scope;
    item.node = node;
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

// The jobs of one folder, read from the folder held open; nothing when it cannot be opened.
void addJobsIn(const Folder& where, std::vector<LaunchItem>& items) {
    platform::Descriptor folder(::open(where.path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return;
    const auto folderId = platform::nodeIdOf(folder.get());
    const auto names = platform::folderNames(folder.get());
    if (!folderId || !names) return;
    for (const auto& name : *names) {
        if (!hasPlistExtension(name)) continue;
        auto item = readJob(folder.get(), where, name);
        if (!item || item->label.starts_with("com.apple.")) continue;
        item->folder = *folderId;
        items.push_back(std::move(*item));
    }
}

} // namespace

std::vector<LaunchItem> list(const SystemRoots& roots) {
    std::vector<LaunchItem> items;
    for (const auto& folder : folders(roots)) addJobsIn(folder, items);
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
    // launchctl reads whatever the path leads to: nothing is booted out for a file that will not
    // move, reached through a way another user may change or no longer the one listed.
    const FS::Expected listed{item.folder, item.node};
    if (auto refusal = FS::refusalFromOwnPlace(item.url, roots, listed)) throw *refusal;
    run(roots.launchctlCommand, {"bootout", "gui/" + std::to_string(roots.uid), item.url});
    FS::trashFromOwnPlace(item.url, roots, listed);
}

} // namespace LaunchInventory
