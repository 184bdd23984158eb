#pragma once
// One process as the process lister shows it.
#include <cstdint>
#include <optional>
#include <string>

#include "core/sampling/hash_combine.h"
#include "platform/file_version.h"

struct ProcInfo {
    std::int32_t pid = 0;
    std::string user;          // the owner's user name, as the lister prints it
    std::uint64_t rss = 0;     // resident memory in bytes
    double cpu = 0;            // percent of one processor; may exceed 100
    std::string name;          // last path component of `path`; the whole bare name without one
    std::string path;          // executable path, or bare name for a process without one
    // Whether `path` is a real executable path. A bare name (chosen freely by the process's
    // owner) never leads to a bundle.
    bool isExecutablePath = false;
    // Start time in clock ticks after boot, which tells the process from a later one given the
    // same pid; unknown in the text of /bin/ps.
    std::optional<std::uint64_t> startTicks = std::nullopt;
    // The version of the file at `path` the process runs, which tells an updated program from one
    // whose bundle's name still holds. Unknown in the text of /bin/ps and for a process whose
    // executable cannot be examined.
    std::optional<platform::FileVersion> executable = std::nullopt;

    std::int32_t id() const { return pid; }
    bool operator==(const ProcInfo&) const = default;
};

template <>
struct std::hash<ProcInfo> {
    std::size_t operator()(const ProcInfo& p) const {
        std::size_t seed = 0;
        hashCombine(seed, p.pid);
        hashCombine(seed, p.user);
        hashCombine(seed, p.rss);
        hashCombine(seed, p.cpu);
        hashCombine(seed, p.name);
        hashCombine(seed, p.path);
        hashCombine(seed, p.isExecutablePath);
        hashCombine(seed, p.startTicks);
        if (p.executable) hashCombine(seed, p.executable->inode);
        return seed;
    }
};
