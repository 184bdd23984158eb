#pragma once
// The performance page hosted as the main window hosts it, on a fake machine: memory and
// applications from the test, a monitor whose processor ticks the test sets, virtual delays and
// no desktop icons. Nothing reads or signals a real process.
#include <QApplication>
#include <QVBoxLayout>
#include <deque>
#include <memory>
#include <mutex>

#include <gtest/gtest.h>

#include "models/common/background.h"
#include "models/monitor/system_monitor.h"
#include "models/performance/memory_model.h"
#include "support/fake_memory_sources.h"
#include "support/settle.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"
#include "ui/pages/performance/memory_view.h"
#include "ui/theme/module_background.h"
#include "ui/theme/module_environment.h"

constexpr std::uint64_t GiB = 1ULL << 30;

// Processor ticks handed out one per sample.
struct FakeTicks {
    std::mutex lock;
    std::deque<CpuTicks> queue;
};

inline MonitorSources fakeMonitorSources(const std::shared_ptr<FakeTicks>& ticks, const SystemRoots& roots) {
    MonitorSources s;
    s.roots = [roots] { return roots; };
    s.diskSpace = [] { return FS::DiskSpace {500'000'000'000, 200'000'000'000}; };
    s.memory = [] { return MemoryStats {}; };
    s.cpuTicks = [ticks]() -> std::optional<CpuTicks> {
        std::lock_guard hold(ticks->lock);
        if (ticks->queue.empty()) return std::nullopt;
        CpuTicks next = ticks->queue.front();
        ticks->queue.pop_front();
        return next;
    };
    s.apps = [](int) { return std::vector<AppUsage> {}; };
    return s;
}

class PerformancePageTest : public ::testing::Test {
protected:
    PerformancePageTest() {
        system->set({16 * GiB, 6 * GiB, 2 * GiB, 1 * GiB, 3 * GiB},
                    {appNamed("Safari", 3 * GiB, 12.4), appNamed("Mail", 1 * GiB, 40)});
        Theme::setModule(&background, Module::performance);
        auto* layout = new QVBoxLayout(&background);
        layout->setContentsMargins(0, 0, 0, 0);
        view = new MemoryView(monitor, fakeSources(system), scheduler, [](const std::string&) { return QIcon(); });
        layout->addWidget(view);
        background.resize(883, 730);
    }
    ~PerformancePageTest() override { settle(); }

    // Shows the page and lets its first pass publish.
    void show() {
        background.show();
        settle();
    }
    // Lets every background pass finish and publish.
    static void settle() { ::settle(); }
    // Makes the monitor publish a processor load of `busy` (0 to 1, in hundredths).
    void setProcessorLoad(int busyPercent) {
        {
            std::lock_guard hold(ticks->lock);
            ticks->queue.push_back({0, 0, 0, 0});
            ticks->queue.push_back({std::uint64_t(busyPercent), 0, std::uint64_t(100 - busyPercent), 0});
        }
        monitor.refreshFast();
        monitor.refreshFast();
        settle();
    }

    TempTree home;
    std::shared_ptr<FakeMemorySystem> system = std::make_shared<FakeMemorySystem>();
    std::shared_ptr<FakeTicks> ticks = std::make_shared<FakeTicks>();
    SystemMonitor monitor {fakeMonitorSources(ticks, SystemRoots::forHome(home.root()))};
    VirtualScheduler scheduler;
    ModuleBackground background {Module::performance};
    MemoryView* view = nullptr;
};
