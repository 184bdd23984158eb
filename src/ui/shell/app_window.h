#pragma once
// Bringing the main window forward from anywhere in the program, and asking it to show a module.
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

#include "models/common/scheduler.h"
#include "ui/theme/module.h"

class QWidget;

namespace AppWindow {
// The main window's identifier: its object name begins with it. Other windows never do.
inline constexpr const char* mainIdentifier = "main";
inline constexpr std::chrono::milliseconds selectDelay {300};

// Opens a new main window (the application's own action; callers may have none).
using OpenWindow = std::function<void()>;

// The first top-level window whose identifier begins with "main" and that is on screen; none
// when no window qualifies (a closed main window is gone).
QWidget* mainWindow();

// Brings the main window to the front, or opens one through `openWindow`; with neither, nothing
// is shown. When a module is given, posts "TessoraSelectModule" with its raw value 0.3 s later,
// whether or not a window came up.
void openMain(std::optional<Module> module = std::nullopt, const OpenWindow& openWindow = {},
              Scheduler& scheduler = Scheduler::system());
}
