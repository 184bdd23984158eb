#pragma once
// The running processes, read from /proc, in the five columns the macOS process lister prints
// for `ps -axo pid=,user=,rss=,pcpu=,comm=`: pid, full user name, resident KiB, recent processor
// share and executable path, the last column telling whether it holds a real path. (procps' own ps
// truncates user names and prints only a 15-character command name, so it cannot stand in.)
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/file_version.h"

namespace platform {

struct ProcessRow {
    std::int32_t pid = 0;
    std::string user;                 // effective user's login name, else the numeric uid
    std::uint64_t residentKiB = 0;
    double cpuPercent = 0;            // percent of one processor; may exceed 100
    std::string path;                 // the executable's path, else the process's short name
    // Whether `path` is the executable's path read from the kernel. The short name stands in for
    // the path of a process whose executable link cannot be read (another user's); that user
    // chooses it freely, so it is a name only, never a path to look at.
    bool isExecutablePath = false;
    std::uint64_t startTicks = 0;     // start time in clock ticks after boot (stat field 22)
    // The version of the executable file the process runs, when `path` is its path and the file
    // can be examined.
    std::optional<FileVersion> executable = std::nullopt;
};

class ProcessLister {
public:
    // Clock ticks per second and page size of this system.
    ProcessLister();
    ProcessLister(long ticksPerSecond, long pageSize);

    // Every process under `procRoot`, by ascending pid. Kernel threads are left out (the macOS
    // lister shows none), and so is a process that ends while it is being read. The processor
    // share covers the time since this lister's previous sample of the same process (same pid
    // and start time), or the process's lifetime when there is none. Safe to call from several
    // threads at once.
    std::vector<ProcessRow> list(const std::string& procRoot);

    // The lister the engines share, so that each listing measures since the previous one.
    static ProcessLister& shared();

    // Intervals shorter than this are too coarse for 10 ms tick counters: a listing that comes
    // sooner after the previous sample repeats that sample's share.
    static constexpr double minimumInterval = 0.5;

private:
    struct Reading;   // one process as read from its /proc entry
    static std::optional<Reading> readProcess(const std::string& procRoot, std::int32_t pid);

    struct Key {
        std::int32_t pid;
        std::uint64_t startTicks;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.startTicks * 1000003u + std::uint32_t(k.pid));
        }
    };
    struct Sample {
        std::uint64_t cpuTicks;
        double uptime;
        double share;
    };
    using Samples = std::unordered_map<Key, Sample, KeyHash>;

    double share(Samples& samples, const Reading& reading, double uptime) const;

    double ticksPerSecond_;
    long pageSize_;
    std::mutex mutex_;
    std::unordered_map<std::string, Samples> samplesByRoot_;
};

} // namespace platform
