#pragma once
// The names of the bundles that running programs belong to, read when a bundle is first seen and
// again only once a minute has passed and one of its processes runs a changed file, instead of at
// every sample: reading a bundle's lists costs far more than listing a process, an application's
// processes run for hours, and a program whose file is touched over and over must not keep the
// sampler reading.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/sampling/proc_info.h"

class BundleNames {
public:
    // The name a bundle shows (ProcList::friendlyName's for a bundle).
    using Reader = std::function<std::string(const std::string& bundle)>;
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    // Bytes of paths and names kept at most; past them, a name is read each time it is asked for.
    static constexpr std::size_t defaultMaxBytes = 4 * 1024 * 1024;
    // How long a name read is shown before a changed program is read again.
    static constexpr std::chrono::seconds rereadAfter {60};

    explicit BundleNames(Reader read, std::size_t maxBytes = defaultMaxBytes,
                         Clock now = std::chrono::steady_clock::now);

    // The one the samplers share, reading with ProcList::friendlyName.
    static BundleNames& shared();

    // The name of `bundle`, which `members` (one group's processes) run from. Read the first time
    // the bundle is asked for; read again when one of the members runs an executable file that
    // was not running at the last read, or whose version is unknown, but only once the name read
    // is a minute old: until then the bundle keeps its name. Safe from several threads at once.
    std::string name(const std::string& bundle, const std::vector<const ProcInfo*>& members);

    // Forgets the bundles that no process of `running` runs any more, once their name is a minute
    // old (a program restarted meanwhile is not read again).
    void keepOnly(const std::vector<ProcInfo>& running);

    std::size_t size() const;   // bundles kept

private:
    struct VersionHash {
        std::size_t operator()(const platform::FileVersion& version) const;
    };
    struct Entry {
        std::string name;
        std::chrono::steady_clock::time_point readAt;
        // The executable files the bundle's processes ran at the read.
        std::unordered_set<platform::FileVersion, VersionHash> executables;
    };
    static std::size_t weight(const std::string& bundle, const Entry& entry);
    void store(const std::string& bundle, Entry entry);

    Reader read_;
    std::size_t maxBytes_;
    Clock now_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry> names_;
    std::size_t bytes_ = 0;
};
