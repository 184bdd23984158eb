#pragma once
// A monitor on a fake machine and a fake home laid out as on a Mac, with its own freedesktop Trash.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <map>
#include <memory>
#include <string>

#include "fake_machine.h"
#include "models/common/background.h"
#include "models/common/settings.h"
#include "models/monitor/system_monitor.h"
#include "support/settle.h"
#include "support/temp_tree.h"

class MonitorTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::open()->remove(Settings::lastCleaned); }

    std::unique_ptr<SystemMonitor> makeMonitor() {
        return std::make_unique<SystemMonitor>(fakeSources(machine, roots));
    }

    // Runs background jobs and their deliveries to the end, including the jobs those start.
    static void settle() { ::settle(8); }

    // Counts each change signal of `monitor` by name.
    void countSignals(SystemMonitor& monitor) {
        auto count = [this, &monitor](const char* name, void (SystemMonitor::*signal)()) {
            QObject::connect(&monitor, signal, &monitor, [this, name] { ++emitted[name]; });
        };
        count("diskTotal", &SystemMonitor::diskTotalChanged);
        count("diskFree", &SystemMonitor::diskFreeChanged);
        count("memory", &SystemMonitor::memoryChanged);
        count("cpu", &SystemMonitor::cpuChanged);
        count("topApps", &SystemMonitor::topAppsChanged);
        count("junkSize", &SystemMonitor::junkSizeChanged);
        count("trashSize", &SystemMonitor::trashSizeChanged);
        count("lastCleaned", &SystemMonitor::lastCleanedChanged);
        count("quickCleaning", &SystemMonitor::quickCleaningChanged);
        count("lastQuickReport", &SystemMonitor::lastQuickReportChanged);
        count("lastTrashReport", &SystemMonitor::lastTrashReportChanged);
        count("diskUsedRatio", &SystemMonitor::diskUsedRatioChanged);
        count("healthScore", &SystemMonitor::healthScoreChanged);
    }

    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    std::shared_ptr<FakeMachine> machine = std::make_shared<FakeMachine>();
    std::map<std::string, int> emitted;
};
