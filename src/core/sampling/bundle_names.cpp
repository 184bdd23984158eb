/*
 * Caches bundle names by bundle path under one mutex, within a byte budget kept in bytes_ as the
 * sum of the kept entries' weights. Each entry holds the time it was read and the executable
 * versions its processes ran. name() checks the cache under the lock, reads outside it and stores
 * under it again; keepOnly() trims entries after each process listing.
 */
#include "core/sampling/bundle_names.h"

#include <algorithm>

#include "core/sampling/proc_list.h"

std::size_t BundleNames::VersionHash::operator()(const platform::FileVersion& v) const {
    std::size_t seed = 0;
    hashCombine(seed, v.device);
    hashCombine(seed, v.inode);
    hashCombine(seed, v.changeSeconds);
    hashCombine(seed, v.changeNanoseconds);
    return seed;
}

// What an entry holds, with fixed shares for the table's own bookkeeping.
std::size_t BundleNames::weight(const std::string& bundle, const Entry& entry) {
    // For "/Applications/Foo.app" (21 bytes) named "Foo" with two executables: 21 + 3 + 128 + 2 ×
    // 64 = 280.
    return bundle.size() + entry.name.size() + 128 + entry.executables.size() * 64;
}

BundleNames::BundleNames(Reader read, std::size_t maxBytes, Clock now)
    : read_(std::move(read)), maxBytes_(maxBytes), now_(std::move(now)) {}

BundleNames& BundleNames::shared() {
    static BundleNames names([](const std::string& bundle) { return ProcList::friendlyName(bundle, {}); });
    return names;
}

std::string BundleNames::name(const std::string& bundle, const std::vector<const ProcInfo*>& members) {
    const auto now = now_();
    {
        std::lock_guard hold(mutex_);
        if (auto found = names_.find(bundle); found != names_.end()) {
            Entry& kept = found->second;
            // True only when every member has a known executable version already recorded; with no
            // members it is true.
            const bool unchanged = std::ranges::all_of(members, [&](const ProcInfo* process) {
                return process->executable && kept.executables.contains(*process->executable);
            });
            if (unchanged || now - kept.readAt < rereadAfter) return kept.name;
            // This sampler reads it: the others meanwhile show the name kept.
            kept.readAt = now;
        }
    }
    // Read unlocked: another sampler does not wait for this bundle's lists.
    Entry entry {read_(bundle), now, {}};
    for (const ProcInfo* process : members)
        if (process->executable) entry.executables.insert(*process->executable);
    // Copied before the entry is moved into the cache, which may refuse it.
    std::string name = entry.name;
    std::lock_guard hold(mutex_);
    store(bundle, std::move(entry));
    return name;
}

void BundleNames::store(const std::string& bundle, Entry entry) {
    if (auto found = names_.find(bundle); found != names_.end()) {
        // The old weight comes off first, so bytes_ stays exact whether or not the new entry fits.
        bytes_ -= weight(bundle, found->second);
        names_.erase(found);
    }
    const std::size_t added = weight(bundle, entry);
    // Too large for the budget: the bundle is left uncached, its old entry already gone, so the
    // next call reads it again.
    if (bytes_ + added > maxBytes_) return;
    names_.emplace(bundle, std::move(entry));
    bytes_ += added;
}

void BundleNames::keepOnly(const std::vector<ProcInfo>& running) {
    std::unordered_set<std::string> bundles;
    for (const ProcInfo& process : running)
        if (process.isExecutablePath)
            if (auto bundle = ProcList::enclosingBundle(process.path)) bundles.insert(std::move(*bundle));
    const auto now = now_();
    std::lock_guard hold(mutex_);
    std::erase_if(names_, [&](const auto& entry) {
        if (bundles.contains(entry.first) || now - entry.second.readAt < rereadAfter) return false;
        bytes_ -= weight(entry.first, entry.second);
        return true;
    });
}

std::size_t BundleNames::size() const {
    std::lock_guard hold(mutex_);
    return names_.size();
}
