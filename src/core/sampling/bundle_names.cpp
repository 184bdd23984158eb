#include "core/sampling/bundle_names.h"

#include <unordered_set>

#include "core/sampling/proc_list.h"

namespace {

struct VersionHash {
    std::size_t operator()(const platform::FileVersion& v) const {
        std::size_t seed = 0;
        hashCombine(seed, v.device);
        hashCombine(seed, v.inode);
        hashCombine(seed, v.changeSeconds);
        hashCombine(seed, v.changeNanoseconds);
        return seed;
    }
};

} // namespace

std::size_t BundleNames::KeyHash::operator()(const Key& key) const {
    std::size_t seed = VersionHash()(key.version);
    hashCombine(seed, key.path);
    return seed;
}

// What an entry holds, with a fixed share for the table's own bookkeeping.
std::size_t BundleNames::weight(const Key& key, const std::string& name) { return key.path.size() + name.size() + 128; }

BundleNames::BundleNames(Reader read, std::size_t maxBytes) : read_(std::move(read)), maxBytes_(maxBytes) {}

BundleNames& BundleNames::shared() {
    static BundleNames names([](const std::string& bundle) { return ProcList::friendlyName(bundle, {}); });
    return names;
}

std::string BundleNames::name(const ProcInfo& process, const std::string& bundle) {
    if (!process.executable) return read_(bundle);
    Key key{process.path, *process.executable};
    {
        std::lock_guard hold(mutex_);
        if (auto found = names_.find(key); found != names_.end()) return found->second;
    }
    // Read unlocked: another sampler does not wait for this bundle's lists.
    std::string name = read_(bundle);
    std::lock_guard hold(mutex_);
    const std::size_t added = weight(key, name);
    if (bytes_ + added <= maxBytes_ && names_.try_emplace(std::move(key), name).second) bytes_ += added;
    return name;
}

void BundleNames::keepOnly(const std::vector<ProcInfo>& running) {
    std::unordered_set<platform::FileVersion, VersionHash> versions;
    for (const ProcInfo& process : running)
        if (process.executable) versions.insert(*process.executable);
    std::lock_guard hold(mutex_);
    std::erase_if(names_, [&](const auto& entry) {
        if (versions.contains(entry.first.version)) return false;
        bytes_ -= weight(entry.first, entry.second);
        return true;
    });
}

std::size_t BundleNames::size() const {
    std::lock_guard hold(mutex_);
    return names_.size();
}
