#pragma once
// The names of the bundles that running executables belong to, read once per version of each
// executable instead of at every sample: reading a bundle's lists costs far more than listing a
// process, and an application's processes run for hours.
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/sampling/proc_info.h"

class BundleNames {
public:
    // The name a bundle shows (ProcList::friendlyName's for a bundle).
    using Reader = std::function<std::string(const std::string& bundle)>;
    // Bytes of paths and names kept at most; past them, a name is read each time it is asked for.
    static constexpr std::size_t defaultMaxBytes = 4 * 1024 * 1024;

    explicit BundleNames(Reader read, std::size_t maxBytes = defaultMaxBytes);

    // The one the samplers share, reading with ProcList::friendlyName.
    static BundleNames& shared();

    // The name of `bundle`, which `process` runs from: read the first time this version of the
    // process's executable, at its path, is asked for, then kept; read every time for a process
    // whose executable's version is unknown. Safe from several threads at once.
    std::string name(const ProcInfo& process, const std::string& bundle);

    // Forgets every executable that no process of `running` runs any more (a changed file is
    // another version).
    void keepOnly(const std::vector<ProcInfo>& running);

    std::size_t size() const;   // executables kept

private:
    struct Key {
        std::string path;
        platform::FileVersion version;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    static std::size_t weight(const Key& key, const std::string& name);

    Reader read_;
    std::size_t maxBytes_;
    mutable std::mutex mutex_;
    std::unordered_map<Key, std::string, KeyHash> names_;
    std::size_t bytes_ = 0;
};
