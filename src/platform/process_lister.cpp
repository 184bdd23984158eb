/*
 * Lists the processes under a /proc root as display rows and measures each one's processor share
 * between calls. `list` collects the numeric entries, and `readProcess` turns each one into a
 * Reading from its stat, status and exe link. Rows are built from those readings in the same
 * order. `share` then compares each reading with the sample kept for the same pid and start time
 * in a per-root map, the only state kept between calls, touched only under the mutex.
 */
#include "platform/process_lister.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

#include "platform/accounts.h"
#include "platform/file_io.h"
#include "platform/proc_file.h"
#include "platform/unsigned_math.h"

namespace platform {

struct ProcessLister::Reading {
    std::int32_t pid = 0;
    std::uint64_t startTicks = 0;
    std::uint64_t cpuTicks = 0;       // user + system time
    std::uint64_t residentPages = 0;
    uid_t uid = 0;
    std::string path;
    bool isExecutablePath = false;
    std::optional<FileVersion> executable;
};

namespace {

constexpr std::uint64_t kernelThreadFlag = 0x00200000;   // PF_KTHREAD

// Entry names that are not a whole decimal number, or are 0 or above INT32_MAX, are not processes.
std::optional<std::int32_t> pidOfEntry(const char* name) {
    auto value = parseUnsigned(name);
    if (!value || *value == 0 || *value > INT32_MAX) return std::nullopt;
    return std::int32_t(*value);
}

// The target of /proc/PID/exe. The kernel appends " (deleted)" when the file was replaced or
// removed (an upgraded program still running); the process still runs that program.
std::optional<std::string> executablePath(const std::string& link) {
    // A result that fills the buffer may be cut short, so the buffer doubles (256, 512, ...) until
    // readlink returns fewer bytes; an error or an empty result gives nothing.
    std::string target(256, '\0');
    while (true) {
        ssize_t n = ::readlink(link.c_str(), target.data(), target.size());
        if (n <= 0) return std::nullopt;
        if (std::size_t(n) < target.size()) { target.resize(std::size_t(n)); break; }
        target.resize(target.size() * 2);
    }
    constexpr std::string_view deleted = " (deleted)";
    struct stat st {};
    // The suffix is dropped only when no file named with it exists, so a path that really ends in
    // " (deleted)" is kept.
    if (target.size() > deleted.size() && target.ends_with(deleted) && ::lstat(target.c_str(), &st) != 0)
        target.resize(target.size() - deleted.size());
    return target;
}

// The version of the file the link /proc/PID/exe leads to (the running file, even once removed).
std::optional<FileVersion> executableVersion(const std::string& link) {
    struct stat st {};
    // stat follows the link, so the figures are those of the file the process runs.
    if (::stat(link.c_str(), &st) != 0) return std::nullopt;
    return FileVersion {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino), std::int64_t(st.st_ctim.tv_sec),
                        std::int64_t(st.st_ctim.tv_nsec)};
}

std::string userNameOf(uid_t uid) {
    const auto account = accountOf(uid);
    return account && !account->name.empty() ? account->name : std::to_string(uid);
}

} // namespace

std::optional<ProcessLister::Reading> ProcessLister::readProcess(const std::string& procRoot, std::int32_t pid) {
    std::string dir = procRoot + "/" + std::to_string(pid);
    auto stat = readSmallFile(dir + "/stat", maxProcessStatBytes);
    if (!stat) return std::nullopt;
    // "pid (short name) state ppid ...": the name may itself hold spaces and parentheses.
    std::size_t open = stat->find('(');
    std::size_t close = stat->rfind(')');
    // Without a well-formed parenthesised name, neither the short name nor the fields can be
    // trusted.
    if (open == std::string::npos || close == std::string::npos || close < open) return std::nullopt;
    auto fields = processStatFields(*stat);
    // With 22 fields after the name, kernel field 24 is the last one present, which `field(24)`
    // reads below.
    if (fields.size() < 22) return std::nullopt;
    auto field = [&](int n) { return parseUnsigned(fields[std::size_t(n - 3)]); };
    auto flags = field(9), utime = field(14), stime = field(15), start = field(22);
    if (!flags || !utime || !stime || !start) return std::nullopt;
    if (*flags & kernelThreadFlag) return std::nullopt;

    auto status = readSmallFile(dir + "/status", maxProcessStatusBytes);
    auto users = status ? processUsers(*status) : std::nullopt;
    // A process whose status is unreadable or lacks a usable Uid line, such as one that ended
    // meanwhile, is left out.
    if (!users) return std::nullopt;

    Reading reading;
    reading.pid = pid;
    reading.startTicks = *start;
    reading.cpuTicks = addSaturating(*utime, *stime);
    reading.residentPages = field(24).value_or(0);   // a negative figure counts as none
    reading.uid = users->effective;
    auto path = executablePath(dir + "/exe");
    reading.isExecutablePath = path.has_value();
    // Without a readable exe link, the short name between the first '(' and the last ')' stands
    // in.
    reading.path = path ? *path : stat->substr(open + 1, close - open - 1);
    if (path) reading.executable = executableVersion(dir + "/exe");
    return reading;
}

ProcessLister::ProcessLister() : ProcessLister(::sysconf(_SC_CLK_TCK), ::sysconf(_SC_PAGESIZE)) {}

ProcessLister::ProcessLister(long ticksPerSecond, long pageSize)
    : ticksPerSecond_(ticksPerSecond > 0 ? double(ticksPerSecond) : 100.0),
      pageSize_(pageSize > 0 ? pageSize : 4096) {}

ProcessLister& ProcessLister::shared() {
    static ProcessLister lister;
    return lister;
}

double ProcessLister::share(Samples& samples, const Reading& reading, double uptime) const {
    Key key{reading.pid, reading.startTicks};
    double result = 0;
    auto it = samples.find(key);
    if (it != samples.end()) {
        // At 100 ticks per second, a sample of 1000 ticks at 50 s uptime and a reading of 1150
        // ticks at 51.5 s give 150 ticks, which is 1.5 s over 1.5 s: 100%.
        double elapsed = uptime - it->second.uptime;
        // Too soon, or another listing stored a later sample meanwhile.
        if (elapsed < minimumInterval) return it->second.share;
        // A tick count below the stored one counts as no use rather than wrapping around.
        std::uint64_t used = reading.cpuTicks >= it->second.cpuTicks ? reading.cpuTicks - it->second.cpuTicks : 0;
        result = double(used) / ticksPerSecond_ / elapsed * 100.0;
    } else {
        // This is the first sighting, so the share covers the whole lifetime. A start at 1000
        // ticks (10 s), 500 ticks used and an uptime of 20 s give 5 s over 10 s: 50%. A lifetime
        // that is not positive leaves 0.
        double elapsed = uptime - double(reading.startTicks) / ticksPerSecond_;
        if (elapsed > 0) result = double(reading.cpuTicks) / ticksPerSecond_ / elapsed * 100.0;
    }
    // The sample is stored even for a lifetime share, so the next listing measures from now.
    samples[key] = Sample{reading.cpuTicks, uptime, result};
    return result;
}

std::vector<ProcessRow> ProcessLister::list(const std::string& procRoot) {
    std::vector<std::int32_t> pids;
    if (DIR* dir = ::opendir(procRoot.c_str())) {
        while (dirent* entry = ::readdir(dir))
            if (auto pid = pidOfEntry(entry->d_name)) pids.push_back(*pid);
        ::closedir(dir);
    }
    // Sorting gives the rows by ascending pid, since readdir keeps no set order.
    std::sort(pids.begin(), pids.end());

    std::vector<Reading> readings;
    for (std::int32_t pid : pids)
        if (auto reading = readProcess(procRoot, pid)) readings.push_back(std::move(*reading));
    auto uptime = uptimeSeconds(procRoot);

    std::vector<ProcessRow> rows;
    rows.reserve(readings.size());
    std::unordered_map<uid_t, std::string> names;
    for (const Reading& r : readings) {
        auto name = names.find(r.uid);
        if (name == names.end()) name = names.emplace(r.uid, userNameOf(r.uid)).first;
        std::uint64_t residentBytes = multiplySaturating(r.residentPages, std::uint64_t(pageSize_));
        // Rows are pushed one per reading, so rows[i] matches readings[i] in the loop below.
        rows.push_back(ProcessRow{r.pid, name->second, residentBytes / 1024, 0, r.path, r.isExecutablePath, r.startTicks,
                                  r.executable});
    }
    if (!uptime) return rows;   // no clock to measure against: every share reads 0

    std::lock_guard lock(mutex_);
    // Samples are kept apart per procRoot, so listings of different trees never measure against
    // each other.
    Samples& samples = samplesByRoot_[procRoot];
    std::unordered_set<Key, KeyHash> present;
    for (std::size_t i = 0; i < readings.size(); ++i) {
        rows[i].cpuPercent = share(samples, readings[i], *uptime);
        present.insert(Key{readings[i].pid, readings[i].startTicks});
    }
    // Samples of processes absent from this listing are dropped, so the map does not grow with
    // ended processes.
    std::erase_if(samples, [&](const auto& entry) { return !present.count(entry.first); });
    return rows;
}

} // namespace platform
