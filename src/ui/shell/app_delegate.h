#pragma once
// The launch steps and the rule that decides whether closing the last window quits.
#include <QString>
#include <functional>

class AppDelegate {
public:
    struct Hooks {
        std::function<void()> becomeRegular;  // an ordinary application with its own taskbar entry
        std::function<void()> activate;       // bring the application to the front
        std::function<void()> startMonitor;   // SystemMonitor::shared().start()
        // The screenshot mode, handed the folder named by TESSORA_SNAPSHOT. Empty while the
        // program has no screenshot mode: the launch then simply ends after the monitor.
        std::function<void(const QString& folder)> startScreenshotMode;
        std::function<bool()> trayAvailable;  // whether a menu-bar extra can be shown at all
    };

    explicit AppDelegate(Hooks hooks) : hooks_(std::move(hooks)) {}

    // In this order: regular application, front, the monitor's start queued on the GUI thread
    // (not awaited), then the screenshot mode when TESSORA_SNAPSHOT is set.
    void applicationDidFinishLaunching();
    bool applicationShouldTerminateAfterLastWindowClosed() const;

private:
    Hooks hooks_;
};
