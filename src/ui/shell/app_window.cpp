/*
 * Finds the main window among the top-level widgets by object-name prefix and visibility. openMain
 * either brings that window forward or opens one through the caller's action, then schedules the
 * module selection through the process-wide Notifier.
 */
#include "ui/shell/app_window.h"

#include <QApplication>
#include <QWidget>

#include "models/common/notifier.h"

namespace {

bool canBeMainWindow(const QWidget* widget) {
    // A hidden top-level widget, even one named "main…", does not count, so openMain opens a new
    // window instead.
    if (!widget->isWindow() || widget->isHidden()) return false;
    switch (widget->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
        return widget->objectName().startsWith(QLatin1String(AppWindow::mainIdentifier));
    default:
        return false;  // popups, tool windows, tooltips
    }
}

} // namespace

namespace AppWindow {

QWidget* mainWindow() {
    // When several windows qualify, the order of topLevelWidgets decides which one is returned.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (canBeMainWindow(widget)) return widget;
    return nullptr;
}

void openMain(std::optional<Module> module, const OpenWindow& openWindow, Scheduler& scheduler) {
    if (QWidget* window = mainWindow()) {
        // A minimized window is restored before raise and activate, since raising alone would
        // leave it in the dock.
        if (window->isMinimized()) window->showNormal();
        window->raise();
        window->activateWindow();
    } else if (openWindow) {
        openWindow();
    }
    if (!module) return;
    // Only the raw value is captured, by value, so the delayed post does not depend on module.
    const QString raw = module->rawValue();
    // The notifier lives for the whole process, so the post is made whatever happens meanwhile.
    scheduler.after(&Notifier::shared(), selectDelay, [raw] { Notifier::shared().postSelectModule(raw); });
}

} // namespace AppWindow
