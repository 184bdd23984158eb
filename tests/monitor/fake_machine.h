#pragma once
// A machine for the monitor to watch: figures set by the test, sampling calls counted. The
// application sampler runs on pool threads, hence the lock.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "models/monitor/monitor_sources.h"

struct FakeMachine {
    std::mutex lock;
    FS::DiskSpace disk;
    MemoryStats memory;
    std::deque<std::optional<CpuTicks>> ticks;  // one per sample; empty reads as a failed read
    std::vector<AppUsage> apps;
    int diskReads = 0;
    std::vector<int> appLimits;

    int diskReadCount() {
        std::lock_guard hold(lock);
        return diskReads;
    }
};

// Sources that read `machine` and use `roots` for the home and the Trash.
inline MonitorSources fakeSources(const std::shared_ptr<FakeMachine>& machine, const SystemRoots& roots) {
    MonitorSources s;
    s.roots = [roots] { return roots; };
    s.diskSpace = [machine] {
        std::lock_guard hold(machine->lock);
        ++machine->diskReads;
        return machine->disk;
    };
    s.memory = [machine] {
        std::lock_guard hold(machine->lock);
        return machine->memory;
    };
    s.cpuTicks = [machine]() -> std::optional<CpuTicks> {
        std::lock_guard hold(machine->lock);
        if (machine->ticks.empty()) return std::nullopt;
        auto next = machine->ticks.front();
        machine->ticks.pop_front();
        return next;
    };
    s.apps = [machine](int limit) {
        std::lock_guard hold(machine->lock);
        machine->appLimits.push_back(limit);
        return machine->apps;
    };
    return s;
}
