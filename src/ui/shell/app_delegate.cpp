/*
 * Runs the launch hooks in a fixed order, skipping any that are empty, and answers whether closing
 * the last window quits by passing tray availability to QuitRule.
 */
#include "ui/shell/app_delegate.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "ui/shell/quit_rule.h"
#include "ui/shell/screenshot_environment.h"

void AppDelegate::applicationDidFinishLaunching() {
    if (hooks_.becomeRegular) hooks_.becomeRegular();
    if (hooks_.activate) hooks_.activate();
    if (hooks_.startMonitor)
        QMetaObject::invokeMethod(QCoreApplication::instance(), hooks_.startMonitor, Qt::QueuedConnection);
    // The screenshot mode starts only when both a folder is set and the hook exists.
    if (auto folder = ScreenshotEnvironment::folder(); folder && hooks_.startScreenshotMode)
        hooks_.startScreenshotMode(*folder);
}

bool AppDelegate::applicationShouldTerminateAfterLastWindowClosed() const {
    // A missing trayAvailable hook counts as having no tray.
    const bool tray = hooks_.trayAvailable && hooks_.trayAvailable();
    return QuitRule::quitsAfterLastWindowClosed(tray);
}
