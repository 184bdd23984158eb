#pragma once
// One process as the process lister shows it.
#include <cstdint>
#include <string>

#include "core/sampling/hash_combine.h"

struct ProcInfo {
    std::int32_t pid = 0;
    std::string user;          // the owner's user name, as the lister prints it
    std::uint64_t rss = 0;     // resident memory in bytes
    double cpu = 0;            // percent of one processor; may exceed 100
    std::string name;          // last path component of `path`
    std::string path;          // executable path, or bare name for a process without one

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
        return seed;
    }
};
