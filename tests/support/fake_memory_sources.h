/*
 * A test keeps a shared FakeMemorySystem and changes it through set(), while fakeSources turns it
 * into MemorySources callbacks that all lock the same mutex; every apps call appends its limit, so
 * the number of limits doubles as a count of sampling passes.
 */
#pragma once
// Memory and applications set by the test, sampling and quit calls recorded. The application
// sampler runs on pool threads, hence the lock.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "models/performance/memory_sources.h"

struct FakeMemorySystem {
    std::mutex lock;
    MemoryStats memory;
    std::vector<AppUsage> apps;
    std::vector<int> appLimits;
    std::vector<std::string> quitIds;

    int passes() {
        std::lock_guard hold(lock);
        return int(appLimits.size());
    }
    void set(MemoryStats stats, std::vector<AppUsage> list) {
        std::lock_guard hold(lock);
        memory = stats;
        apps = std::move(list);
    }
};

// Each callback captures the shared pointer, which keeps the system alive as long as any copy of
// the sources.
inline MemorySources fakeSources(const std::shared_ptr<FakeMemorySystem>& system) {
    MemorySources s;
    s.memory = [system] {
        std::lock_guard hold(system->lock);
        return system->memory;
    };
    s.apps = [system](int limit) {
        std::lock_guard hold(system->lock);
        system->appLimits.push_back(limit);
        return system->apps;
    };
    s.quit = [system](const AppUsage& app) {
        std::lock_guard hold(system->lock);
        system->quitIds.push_back(app.id);
    };
    return s;
}

// For "Mail", the id and appPath are both "/Applications/Mail.app", with the single pid 4242,
// marked as the user's own.
inline AppUsage appNamed(const std::string& name, std::uint64_t rss, double cpu = 0) {
    AppUsage app;
    app.id = "/Applications/" + name + ".app";
    app.name = name;
    app.appPath = app.id;
    app.rss = rss;
    app.cpu = cpu;
    app.pids = {4242};
    app.isMine = true;
    return app;
}
