#pragma once
// The menu-bar extra as a system-tray icon: present while "showMenuBarExtra" is true (and the
// desktop has a tray), removed at once when it turns false. The icon shows the menu-bar label;
// a click drops the menu-bar panel down from it, and its context menu offers the footer's actions.
#include <QObject>
#include <functional>
#include <memory>

#include "models/common/scheduler.h"
#include "ui/shell/app_window.h"

class MenuBarLabel;
class MenuBarPanel;
class MenuBarPopup;
class QMenu;
class QSystemTrayIcon;
class SystemMonitor;

class TrayController : public QObject {
    Q_OBJECT
public:
    struct Actions {
        AppWindow::OpenWindow openWindow;  // opens a new main window
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    TrayController(SystemMonitor& monitor, bool trayAvailable, Actions actions, QObject* parent = nullptr,
                   Scheduler& scheduler = Scheduler::system());
    ~TrayController() override;

    // The tray icon while the extra is present, else none.
    QSystemTrayIcon* icon() const { return icon_.get(); }
    // The free-space text the extra shows now; empty when it shows the symbol alone.
    QString label() const;
    // The panel's window once the icon has been clicked, while the extra is present.
    MenuBarPopup* popup() const { return popup_.get(); }
    // A new menu-bar panel with the extra's footer actions (main window, settings, quit): the one
    // the icon drops down and the one the screenshot mode captures, with or without a tray.
    MenuBarPanel* makePanel(QWidget* parent = nullptr);

private:
    void follow();
    void togglePanel();

    SystemMonitor& monitor_;
    bool trayAvailable_;
    Actions actions_;
    Scheduler& scheduler_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    std::unique_ptr<MenuBarLabel> label_;
    std::unique_ptr<MenuBarPopup> popup_;
};
