#pragma once
// A menu-bar panel over a monitor on a fake machine, with a fake home holding its own Trash.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <memory>
#include <vector>

#include "models/common/background.h"
#include "models/common/settings.h"
#include "models/monitor/system_monitor.h"
#include "monitor/fake_machine.h"
#include "support/settle.h"
#include "support/temp_tree.h"
#include "support/virtual_scheduler.h"
#include "ui/menubar/menu_bar_panel.h"

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::open()->clear(); }
    void TearDown() override {
        settle();
        Settings::open()->clear();
    }

    // Runs background jobs and their deliveries to the end, including the jobs those start.
    static void settle() { ::settle(8); }

    std::unique_ptr<MenuBarPanel> makePanel(MenuBarPanel::Actions actions = {}) {
        if (!actions.quitApp) actions.quitApp = [this](const AppUsage& app) { quitAsked.push_back(app.id); };
        if (!actions.quit) actions.quit = [this] { ++programQuits; };
        return std::make_unique<MenuBarPanel>(*monitor, std::move(actions), clock);
    }

    // An entry of the fake home's Trash, as the program's own Trash writes it.
    std::string trashEntry(const std::string& name, std::size_t bytes) {
        tree.file("home/.local/share/Trash/info/" + name + ".trashinfo",
                  "[Trash Info]\nPath=/tmp/" + name + "\nDeletionDate=2024-05-01T10:00:00\n");
        return tree.fileOfSize("home/.local/share/Trash/files/" + name, bytes);
    }

    // A Trash that cannot be listed: its files folder is not a folder.
    void unreadableTrash() { tree.file("home/.local/share/Trash/files", "not a folder"); }

    static bool shownIn(const QWidget* widget, const QWidget* panel) { return widget->isVisibleTo(panel); }

    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    std::shared_ptr<FakeMachine> machine = std::make_shared<FakeMachine>();
    std::unique_ptr<SystemMonitor> monitor = std::make_unique<SystemMonitor>(fakeSources(machine, roots));
    VirtualScheduler clock;
    std::vector<std::string> quitAsked;
    int programQuits = 0;
};
