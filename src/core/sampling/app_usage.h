#pragma once
// One application as the pages show it: the processes of one bundle, or of one executable name.
#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "core/sampling/hash_combine.h"
#include "platform/system_roots.h"

struct AppUsage {
    std::string id;                        // bundle path, or process name outside any bundle
    std::string name;                      // display name
    std::optional<std::string> appPath;    // enclosing bundle, ending in ".app"
    std::uint64_t rss = 0;                 // bytes, summed over the members
    double cpu = 0;                        // percent of one processor, summed; may exceed 100
    std::vector<std::int32_t> pids;        // in the lister's order
    bool isMine = false;                   // at least one member belongs to the current user
    // The start time of each process of `pids`, same order, as the lister saw it (clock ticks
    // after boot): what tells it from a later process given the same id. Unknown from /bin/ps.
    std::vector<std::optional<std::uint64_t>> startTicks = {};

    bool operator==(const AppUsage&) const = default;

    // Asks the group's processes to end (SIGTERM) when the group is the current user's, and
    // returns at once. There is no running-application service to ask politely on this system.
    // A process is signalled only while it is still the one sampled and the running user's own
    // (its real and effective user), whoever runs the program: root quitting a group leaves the
    // other users' processes in it alone. One that ended, and whose id may now be another
    // program's, or whose start time is unknown, is left alone too.
    void quit() const;
    // The same for the user `roots.uid`, reading start times and owners under `roots.proc`;
    // returns the pids signalled.
    std::vector<std::int32_t> quit(pid_t ownPid, const SystemRoots& roots) const;

    // The pids quit() may signal: none unless isMine; never a pid of 0 or less (those address
    // process groups or every process) and never `ownPid`.
    std::vector<std::int32_t> signalTargets(pid_t ownPid) const;
};

template <>
struct std::hash<AppUsage> {
    std::size_t operator()(const AppUsage& a) const {
        std::size_t seed = 0;
        hashCombine(seed, a.id);
        hashCombine(seed, a.name);
        hashCombine(seed, a.appPath);
        hashCombine(seed, a.rss);
        hashCombine(seed, a.cpu);
        for (std::int32_t pid : a.pids) hashCombine(seed, pid);
        hashCombine(seed, a.isMine);
        for (const auto& start : a.startTicks) hashCombine(seed, start);
        return seed;
    }
};
