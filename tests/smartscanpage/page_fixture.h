#pragma once
// The smart-scan page on a fake Mac, hosted as the main window hosts it: a fake home with junk,
// a Trash and startup services, fake processes and memory, a monitor on fake figures, a virtual
// clock for the model's pauses and a fixed time of day.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPalette>
#include <QVBoxLayout>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/files/fs.h"
#include "models/common/background.h"
#include "models/common/settings.h"
#include "models/monitor/system_monitor.h"
#include "platform/trash.h"
#include "support/fake_mac.h"
#include "support/settle.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"
#include "ui/pages/smartscan/smart_scan_view.h"
#include "ui/theme/module_background.h"
#include "ui/theme/module_environment.h"

using namespace std::chrono_literals;
using Phase = SmartScanModel::Phase;
using Screen = SmartScanView::Screen;

// A local date and time.
inline Date localTime(int year, int month, int day, int hour, int minute) {
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

// The figures the fake machine reports; the process list is read from pool threads.
struct FakeFigures {
    std::mutex lock;
    std::vector<AppUsage> apps;
    MemoryStats memory {16'000'000'000, 6'000'000'000, 2'000'000'000, 500'000'000, 3'000'000'000};
    FS::DiskSpace disk {500'000'000'000, 123'400'000'000};
};

class SmartScanPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::open()->remove(Settings::lastCleaned);
        FS::setFullDiskAccessProbe([] { return true; });
        monitor = std::make_unique<SystemMonitor>(monitorSources());
        monitor->refreshFast();
        settle();
    }

    void TearDown() override {
        host.reset();
        settle();
        FS::setFullDiskAccessProbe({});
    }

    TempTree tree;
    SystemRoots roots = fakeMacRoots(tree);
    std::shared_ptr<FakeFigures> figures = std::make_shared<FakeFigures>();
    VirtualScheduler scheduler;
    std::unique_ptr<SystemMonitor> monitor;
    Date now = localTime(2026, 3, 14, 10, 30);
    std::vector<Module> selections;
    std::unique_ptr<QWidget> host;

    MonitorSources monitorSources() {
        MonitorSources s;
        s.roots = [r = roots] { return r; };
        s.diskSpace = [f = figures] {
            std::lock_guard hold(f->lock);
            return f->disk;
        };
        s.memory = [f = figures] {
            std::lock_guard hold(f->lock);
            return f->memory;
        };
        s.cpuTicks = [] { return std::optional<CpuTicks>(); };
        s.apps = [](int) { return std::vector<AppUsage>(); };
        return s;
    }

    SmartScanView::Environment environment() {
        SmartScanView::Environment e;
        e.sources.roots = [r = roots] { return r; };
        e.sources.apps = [f = figures](int) {
            std::lock_guard hold(f->lock);
            return f->apps;
        };
        e.sources.memory = [f = figures] {
            std::lock_guard hold(f->lock);
            return f->memory;
        };
        e.sources.monitor = monitor.get();
        e.sources.scheduler = &scheduler;
        e.monitor = monitor.get();
        e.now = [this] { return now; };
        return e;
    }

    // The page in a window laid out like the main window's detail area, shown offscreen.
    SmartScanView* showPage(QSize size = {883, 730}) {
        host = std::make_unique<ModuleBackground>(Module::smartScan);
        auto* detail = new QWidget(host.get());
        QPalette colours = detail->palette();
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase}) colours.setColor(role, Qt::transparent);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) colours.setColor(role, Qt::white);
        detail->setPalette(colours);
        auto* fill = new QVBoxLayout(host.get());
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(detail);
        auto* slot = new QVBoxLayout(detail);
        slot->setContentsMargins(0, 0, 0, 0);
        Theme::setModule(detail, Module::smartScan);
        SelectionBinding selection {[] { return Module(Module::smartScan); },
                                    [this](Module m) { selections.push_back(m); }};
        auto* page = new SmartScanView(selection, environment(), detail);
        slot->addWidget(page);
        host->resize(size);
        host->show();
        QApplication::processEvents();
        return page;
    }

    // Runs background jobs and their deliveries to the end, including the jobs those start.
    static void settle() { ::settle(8); }

    // Lets the jobs finish and moves the virtual clock on until the model reaches `phase`.
    void runUntil(SmartScanView& page, Phase phase) {
        for (int tick = 0; tick < 200; ++tick) {
            settle();
            if (page.model().phase() == phase) return;
            scheduler.advance(50ms);
        }
        FAIL() << "the model never reached the awaited phase";
    }

    void layJunk() { ::layJunk(tree); }
    std::string trashFile(const std::string& name, std::size_t bytes) { return ::trashFile(tree, roots, name, bytes); }
    void breakTrash() { ::breakTrash(tree); }

    void layStartupServices() {
        tree.file("home/Library/LaunchAgents/com.example.agent.plist", plistWithLabel("com.example.agent"));
        tree.file("system/Library/LaunchDaemons/org.example.daemon.plist", plistWithLabel("org.example.daemon"));
    }
};
