#pragma once
// A smart scan on a fake Mac: a fake home with caches, logs, Xcode data, a freedesktop Trash and
// launchd jobs, a fake process list and memory, a monitor on fake sources and a virtual clock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/files/fs.h"
#include "models/common/background.h"
#include "models/common/settings.h"
#include "models/monitor/system_monitor.h"
#include "models/smartscan/smart_scan_model.h"
#include "platform/trash.h"
#include "support/path_exists.h"
#include "support/fake_mac.h"
#include "support/settle.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"

using namespace std::chrono_literals;

// What the fake machine reports; the process list is read from pool threads, hence the lock.
struct FakeProcesses {
    std::mutex lock;
    std::vector<AppUsage> apps;
    std::vector<int> limits;
};

class SmartScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::open()->remove(Settings::lastCleaned);
        monitor = std::make_unique<SystemMonitor>(monitorSources());
    }

    TempTree tree;
    SystemRoots roots = fakeMacRoots(tree);
    std::shared_ptr<FakeProcesses> processes = std::make_shared<FakeProcesses>();
    MemoryStats machineMemory {16'000'000'000, 6'000'000'000, 2'000'000'000, 500'000'000, 3'000'000'000};
    VirtualScheduler scheduler;
    std::unique_ptr<SystemMonitor> monitor;  // made once the stored "lastCleaned" is gone

    // Names of the stored properties in the order they were written.
    std::vector<std::string> writes;

    MonitorSources monitorSources() {
        MonitorSources s;
        s.roots = [r = roots] { return r; };
        s.diskSpace = [] { return FS::DiskSpace {500'000'000'000, 100'000'000'000}; };
        s.memory = [this] { return machineMemory; };
        s.cpuTicks = [] { return std::optional<CpuTicks>(); };
        s.apps = [](int) { return std::vector<AppUsage>(); };
        return s;
    }

    SmartScanModel::Sources sources() {
        SmartScanModel::Sources s;
        s.roots = [r = roots] { return r; };
        s.apps = [p = processes](int limit) {
            std::lock_guard hold(p->lock);
            p->limits.push_back(limit);
            return p->apps;
        };
        s.memory = [this] { return machineMemory; };
        s.monitor = monitor.get();
        s.scheduler = &scheduler;
        return s;
    }

    std::unique_ptr<SmartScanModel> makeModel() {
        auto model = std::make_unique<SmartScanModel>(sources());
        recordWrites(*model);
        return model;
    }

    void recordWrites(SmartScanModel& model) {
        auto record = [this, &model](const char* name, void (SmartScanModel::*signal)()) {
            QObject::connect(&model, signal, &model, [this, name] { writes.push_back(name); });
        };
        record("phase", &SmartScanModel::phaseChanged);
        record("progress", &SmartScanModel::progressChanged);
        record("steps", &SmartScanModel::stepsChanged);
        record("junk", &SmartScanModel::junkChanged);
        record("includeJunk", &SmartScanModel::includeJunkChanged);
        record("trashSize", &SmartScanModel::trashSizeChanged);
        record("includeTrash", &SmartScanModel::includeTrashChanged);
        record("startupCount", &SmartScanModel::startupCountChanged);
        record("memory", &SmartScanModel::memoryChanged);
        record("topApp", &SmartScanModel::topAppChanged);
        record("report", &SmartScanModel::reportChanged);
    }

    // Runs background jobs and their deliveries to the end, including the jobs those start.
    static void settle() { ::settle(8); }

    // Lets the jobs finish and moves the virtual clock on in small ticks until `phase` is reached.
    void runUntil(SmartScanModel& model, SmartScanModel::Phase phase) {
        for (int tick = 0; tick < 200; ++tick) {
            settle();
            if (model.phase() == phase) return;
            scheduler.advance(50ms);
        }
        FAIL() << "the model never reached the awaited phase";
    }

    void scan(SmartScanModel& model) {
        model.start();
        runUntil(model, SmartScanModel::Phase::results);
    }

    void clean(SmartScanModel& model) {
        model.clean();
        runUntil(model, SmartScanModel::Phase::done);
    }

    // Junk under the fake home, beside an Apple cache that is never offered.
    void layJunk() {
        ::layJunk(tree);
        tree.fileOfSize("home/Library/Caches/com.apple.Safari/data", 9000);
    }
    bool junkLaid = (layJunk(), true);
    std::string appleCache = roots.inHome("Library/Caches/com.apple.Safari/data");
    std::string log = roots.inHome("Library/Logs/tool.log");

    std::string cacheItem() const { return roots.inHome("Library/Caches/com.example.browser"); }
    std::string derivedItem() const { return roots.inHome("Library/Developer/Xcode/DerivedData/Project"); }
    std::int64_t junkBytes() const { return FS::size(cacheItem()) + FS::size(log) + FS::size(derivedItem()); }

    std::string trashFile(const std::string& name, std::size_t bytes) { return ::trashFile(tree, roots, name, bytes); }
    void breakTrash() { ::breakTrash(tree); }

    std::vector<std::string> trashNames() {
        std::vector<std::string> names;
        if (auto entries = platform::Trash(roots).entries())
            for (const std::string& entry : *entries) names.push_back(entry.substr(entry.rfind('/') + 1));
        std::sort(names.begin(), names.end());
        return names;
    }
};
