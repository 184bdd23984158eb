#include "core/apps/app_inventory.h"

#include <algorithm>
#include <set>
#include <sys/stat.h>

#include "core/bundles/bundle_info.h"
#include "core/files/path_names.h"
#include "core/apps/text_match.h"
#include "core/files/fs.h"
#include "platform/folder_listing.h"
#include "platform/own_place.h"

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

// Whether a Library entry (its lowercased name and stem) is named after the lowercased
// identifier `id`: equal to it, or, for an identifier with a dot of its own, the identifier and
// a dot before or after it. (A one-word identifier, "plist" or "com", would own every dotted name
// around it.)
bool namedAfterIdentifier(const std::string& id, const std::string& name, const std::string& stem) {
    if (name == id || stem == id) return true;
    if (id.find('.') == std::string::npos || name.size() <= id.size()) return false;
    if (name.starts_with(id) && name[id.size()] == '.') return true;
    return name.ends_with(id) && name[name.size() - id.size() - 1] == '.';
}

// An installed application as the leftover search sees it: its bundle and the identifier it states.
struct InstalledBundle {
    std::string path;
    std::string identifier;
};

// Whether two bundle paths are one folder: the same path, or a link beside the folder it names.
bool sameBundle(const std::string& a, const std::string& b) {
    if (a == b) return true;
    struct stat first {}, second {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

// The keys a Library entry is matched against, lowercased; blank ones are left out, because
// an empty key would match every dotted or empty name.
struct MatchKeys {
    std::optional<std::string> identifier;
    std::set<std::string> names;
    // Other installed applications' identifiers longer than this one's: an entry named after one
    // of them is that application's, even where this identifier's rules would take it
    // ("com.google" and "com.google.Chrome.plist").
    std::vector<std::string> longerIdentifiers;

    MatchKeys(const InstalledApp& app, const std::vector<InstalledBundle>& installed) {
        if (app.bundleID && !Text::isBlank(*app.bundleID)) identifier = Text::comparisonKey(*app.bundleID);
        for (std::string_view name : {std::string_view(app.name),
                                      PathNames::withoutExtension(PathNames::lastComponent(app.url))})
            if (!Text::isBlank(name)) names.insert(Text::comparisonKey(name));
        if (!identifier) return;
        for (const InstalledBundle& other : installed) {
            std::string key = Text::comparisonKey(other.identifier);
            // Anyone may state any identifier: when another application states this one, the
            // entries it names cannot be told apart, and neither application claims them.
            if (key == *identifier && !sameBundle(other.path, app.url)) {
                identifier.reset();
                longerIdentifiers.clear();
                return;
            }
            if (key.size() > identifier->size()) longerIdentifiers.push_back(std::move(key));
        }
    }

    bool empty() const { return !identifier && names.empty(); }

    bool owns(std::string_view fileName) const {
        const std::string name = Text::comparisonKey(fileName);
        const std::string stem = Text::comparisonKey(PathNames::withoutExtension(fileName));
        if (names.count(name) || names.count(stem)) return true;
        if (!identifier || !namedAfterIdentifier(*identifier, name, stem)) return false;
        return std::none_of(longerIdentifiers.begin(), longerIdentifiers.end(),
                            [&](const std::string& other) { return namedAfterIdentifier(other, name, stem); });
    }
};

// The ".app" entries at the top of both application folders, in listing order.
std::vector<std::string> bundlePaths(const SystemRoots& roots) {
    std::vector<std::string> folders = {roots.inSystem("/Applications")};
    if (hasUsableHome(roots)) folders.push_back(roots.inHome("Applications"));
    std::vector<std::string> paths;
    for (const std::string& folder : folders)
        for (const std::string& name : entryNames(folder))
            if (PathNames::extension(name) == "app") paths.push_back(joined(folder, name));
    return paths;
}

// Every installed application that states an identifier, Apple's own included.
std::vector<InstalledBundle> installedBundles(const SystemRoots& roots) {
    std::vector<InstalledBundle> installed;
    for (const std::string& path : bundlePaths(roots))
        if (std::optional<BundleInfo> bundle = BundleInfo::open(path))
            if (std::optional<std::string> id = bundle->identifier(); id && !Text::isBlank(*id))
                installed.push_back({path, std::move(*id)});
    return installed;
}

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
    std::vector<InstalledApp> apps;
    for (const std::string& path : bundlePaths(roots)) {
        InstalledApp app = appAt(path);
        if (!isApple(app)) apps.push_back(std::move(app));
    }

    Text::CaseInsensitiveOrder ordered;
    std::stable_sort(apps.begin(), apps.end(),
                     [&](const InstalledApp& a, const InstalledApp& b) { return ordered(a.name, b.name); });
    return apps;
}

std::vector<Leftover> leftovers(const InstalledApp& app, const SystemRoots& roots, std::vector<std::string>* skipped) {
    std::vector<Leftover> found;
    if (!hasUsableHome(roots)) return found;
    // Under a home folder that is not the user's own nothing is offered, nor from a Library
    // folder that another user may change: each says why.
    auto skip = [&](const std::string& reason) {
        if (skipped && std::find(skipped->begin(), skipped->end(), reason) == skipped->end()) skipped->push_back(reason);
    };
    if (const auto refused = FS::homeRefusal(roots)) {
        skip(*refused);
        return found;
    }
    const MatchKeys keys(app, installedBundles(roots));
    if (keys.empty()) return found;

    for (std::string_view dir : leftoverDirs) {
        const std::string folder = roots.inHome("Library/" + std::string(dir));
        const platform::OwnPlace place = platform::holdOwnPlace(folder, roots.uid);
        if (place.unsafe()) skip(place.reason());
        if (!place.ok()) continue;
        for (const std::string& name : platform::folderNames(place.folder.get()).value_or(std::vector<std::string>{})) {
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
