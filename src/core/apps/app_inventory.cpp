#include "core/apps/app_inventory.h"

#include <algorithm>
#include <set>

#include "core/bundles/bundle_info.h"
#include "core/files/path_names.h"
#include "core/apps/text_match.h"
#include "core/files/fs.h"
#include "platform/folder_listing.h"

namespace AppInventory {

namespace {

// A folder's direct entries in listing order, hidden ones included; none when it cannot be read.
std::vector<std::string> entryNames(const std::string& folder) {
    return platform::folderNames(folder).value_or(std::vector<std::string>{});
}

std::string joined(const std::string& folder, std::string_view name) {
    std::string out = folder;
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

// Nothing is looked up under an unknown or relative home folder.
bool hasUsableHome(const SystemRoots& roots) { return roots.hasHome() && roots.home.front() == '/'; }

bool isApple(const InstalledApp& app) { return app.bundleID && app.bundleID->starts_with("com.apple."); }

// The keys a Library entry is matched against, lowercased; blank ones are left out, because
// an empty key would match every dotted or empty name.
struct MatchKeys {
    std::optional<std::string> identifier;
    std::set<std::string> names;

    explicit MatchKeys(const InstalledApp& app) {
        if (app.bundleID && !Text::isBlank(*app.bundleID)) identifier = Text::comparisonKey(*app.bundleID);
        for (std::string_view name : {std::string_view(app.name),
                                      PathNames::withoutExtension(PathNames::lastComponent(app.url))})
            if (!Text::isBlank(name)) names.insert(Text::comparisonKey(name));
    }

    bool empty() const { return !identifier && names.empty(); }

    bool owns(std::string_view fileName) const {
        const std::string name = Text::comparisonKey(fileName);
        const std::string stem = Text::comparisonKey(PathNames::withoutExtension(fileName));
        if (identifier) {
            const std::string& id = *identifier;
            if (name == id || stem == id) return true;
            // A one-word identifier ("plist", "com") would own every dotted name around it.
            if (id.find('.') != std::string::npos && name.size() > id.size()) {
                if (name.starts_with(id) && name[id.size()] == '.') return true;
                if (name.ends_with(id) && name[name.size() - id.size() - 1] == '.') return true;
            }
        }
        return names.count(name) || names.count(stem);
    }
};

} // namespace

InstalledApp appAt(const std::string& bundlePath) {
    InstalledApp app;
    app.url = bundlePath;
    if (std::optional<BundleInfo> bundle = BundleInfo::open(bundlePath)) {
        app.name = bundle->name().value_or("");
        app.bundleID = bundle->identifier();
        if (app.bundleID && Text::isBlank(*app.bundleID)) app.bundleID.reset();
        app.version = bundle->string("CFBundleShortVersionString");
    }
    if (app.name.empty()) app.name = std::string(PathNames::withoutExtension(PathNames::lastComponent(bundlePath)));
    return app;
}

std::vector<InstalledApp> listApps(const SystemRoots& roots) {
    std::vector<std::string> folders = {roots.inSystem("/Applications")};
    if (hasUsableHome(roots)) folders.push_back(roots.inHome("Applications"));

    std::vector<InstalledApp> apps;
    for (const std::string& folder : folders)
        for (const std::string& name : entryNames(folder)) {
            if (PathNames::extension(name) != "app") continue;
            InstalledApp app = appAt(joined(folder, name));
            if (!isApple(app)) apps.push_back(std::move(app));
        }

    Text::CaseInsensitiveOrder ordered;
    std::stable_sort(apps.begin(), apps.end(),
                     [&](const InstalledApp& a, const InstalledApp& b) { return ordered(a.name, b.name); });
    return apps;
}

std::vector<Leftover> leftovers(const InstalledApp& app, const SystemRoots& roots) {
    std::vector<Leftover> found;
    const MatchKeys keys(app);
    if (keys.empty() || !hasUsableHome(roots)) return found;

    for (std::string_view dir : leftoverDirs) {
        const std::string folder = roots.inHome("Library/" + std::string(dir));
        for (const std::string& name : entryNames(folder)) {
            if (!keys.owns(name)) continue;
            std::string path = joined(folder, name);
            if (FS::isProtected(path, roots)) continue;
            std::int64_t size = FS::size(path);
            found.push_back(Leftover{std::move(path), size, true});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Leftover& a, const Leftover& b) { return a.size > b.size; });
    return found;
}

} // namespace AppInventory
