/*
 * Lists running processes and groups them by the outermost application bundle they run from, or
 * else by process name. It keeps the heaviest groups by resident memory and names each one kept.
 * apps() runs the chain: list, drop stale bundle names from the cache, then group, looking up
 * bundle names only for groups that survive the cut.
 */
#include "core/sampling/proc_list.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "core/files/path_names.h"
#include "platform/process_lister.h"
#include "platform/unsigned_math.h"

namespace ProcList {

std::vector<ProcInfo> all(const SystemRoots& roots) {
    std::vector<ProcInfo> processes;
    for (auto& row : platform::ProcessLister::shared().list(roots.proc)) {
        ProcInfo info;
        info.pid = row.pid;
        info.user = std::move(row.user);
        // Lister rows give KiB; the product saturates instead of wrapping.
        info.rss = platform::multiplySaturating(row.residentKiB, 1024);
        info.cpu = row.cpuPercent;
        // A bare name is kept whole, since it is not a path.
        info.name = row.isExecutablePath ? PathNames::lastComponent(row.path) : row.path;
        info.path = std::move(row.path);
        info.isExecutablePath = row.isExecutablePath;
        info.startTicks = row.startTicks;
        info.executable = row.executable;
        processes.push_back(std::move(info));
    }
    return processes;
}

std::optional<std::string> enclosingBundle(const std::string& path) {
    // The first ".app/" marks the outermost bundle, so helpers nested inside an application
    // (under Contents/Frameworks, say) count for that application.
    std::size_t inside = path.find(".app/");
    // inside + 4 keeps ".app" itself: "/Applications/Foo.app/Contents/MacOS/foo" gives
    // "/Applications/Foo.app".
    if (inside != std::string::npos) return path.substr(0, inside + 4);
    // The path is a bundle itself. (Cutting at an earlier ".app" that does not end a name,
    // as in "/opt/my.apps/Tool.app", would give a folder that does not exist.)
    if (path.ends_with(".app")) return path;
    return std::nullopt;
}

std::vector<AppUsage> group(const std::vector<ProcInfo>& processes, const std::string& userName, int limit,
                            BundleNames& names) {
    std::vector<AppUsage> groups;
    std::vector<std::size_t> groupOf;   // of each process, same order
    groupOf.reserve(processes.size());
    std::unordered_map<std::string, std::size_t> byKey;
    for (const ProcInfo& process : processes) {
        auto bundle = process.isExecutablePath ? enclosingBundle(process.path) : std::nullopt;
        const std::string& key = bundle ? *bundle : process.name;
        // try_emplace keeps the first index for a key, so each later process of it lands in the
        // group its first one created.
        auto [found, isNew] = byKey.try_emplace(key, groups.size());
        groupOf.push_back(found->second);
        if (isNew) {
            groups.push_back(AppUsage{key, {}, bundle, process.rss, process.cpu, {process.pid},
                                      process.user == userName, {process.startTicks}});
            continue;
        }
        AppUsage& app = groups[found->second];
        app.rss = platform::addSaturating(app.rss, process.rss);
        app.cpu += process.cpu;
        app.pids.push_back(process.pid);
        app.startTicks.push_back(process.startTicks);
        // A group is the user's as soon as any one member's user name matches.
        if (!app.isMine) app.isMine = process.user == userName;
    }
    std::vector<std::size_t> order(groups.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Stable, so groups of equal size keep first-seen order: sizes 300, 500, 300 give 1, 0, 2.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return groups[a].rss > groups[b].rss; });
    // A negative limit keeps nothing.
    order.resize(std::min(order.size(), std::size_t(std::max(limit, 0))));

    // The processes of each group kept, in list order, the group's first leading.
    constexpr std::size_t left = std::size_t(-1);
    // Maps each group to its place among those kept, or to left for a dropped one, so members
    // lines up with order.
    std::vector<std::size_t> rank(groups.size(), left);
    for (std::size_t i = 0; i < order.size(); ++i) rank[order[i]] = i;
    std::vector<std::vector<const ProcInfo*>> members(order.size());
    for (std::size_t i = 0; i < processes.size(); ++i)
        if (rank[groupOf[i]] != left) members[rank[groupOf[i]]].push_back(&processes[i]);

    std::vector<AppUsage> heaviest;
    heaviest.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        AppUsage& app = heaviest.emplace_back(std::move(groups[order[i]]));
        // Each kept group came from at least one process, so members[i][0] exists; only bundle
        // groups go through the name cache.
        app.name = app.appPath ? names.name(*app.appPath, members[i]) : friendlyName(std::nullopt, members[i][0]->name);
    }
    return heaviest;
}

std::vector<AppUsage> apps(int limit, const SystemRoots& roots, BundleNames& names) {
    const std::vector<ProcInfo> running = all(roots);
    // Trims cache entries for bundles no longer running before any name is looked up.
    names.keepOnly(running);
    return group(running, roots.userName, limit, names);
}

} // namespace ProcList
