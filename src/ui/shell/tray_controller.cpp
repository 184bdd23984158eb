/*
 * Builds and removes the menu-bar extra as the showMenuBarExtra preference changes. follow creates
 * the context menu, tray icon and label together, or drops them all at once. A click on the icon
 * opens the popup that makePanel fills.
 */
#include "ui/shell/tray_controller.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include "models/monitor/system_monitor.h"
#include "models/preferences/preferences.h"
#include "ui/menubar/menu_bar_label.h"
#include "ui/menubar/menu_bar_panel.h"
#include "ui/menubar/menu_bar_popup.h"

TrayController::TrayController(SystemMonitor& monitor, bool trayAvailable, Actions actions, QObject* parent,
                               Scheduler& scheduler)
    : QObject(parent), monitor_(monitor), trayAvailable_(trayAvailable), actions_(std::move(actions)),
      scheduler_(scheduler) {
    connect(&Preferences::shared(), &Preferences::showMenuBarExtraChanged, this, &TrayController::follow);
    follow();
}

TrayController::~TrayController() = default;

QString TrayController::label() const { return label_ ? label_->text() : QString(); }

void TrayController::follow() {
    const bool wanted = trayAvailable_ && Preferences::shared().showMenuBarExtra();
    // Torn down in reverse of their making: the label holds the icon, and the icon shows menu_ as
    // its context menu, so each goes before what it points at.
    if (!wanted) {
        popup_.reset();
        label_.reset();
        icon_.reset();
        menu_.reset();
        return;
    }
    // Already present: a repeated change signal must not add a second icon.
    if (icon_) return;

    menu_ = std::make_unique<QMenu>();
    menu_->addAction(QStringLiteral("Ouvrir Tessora"), this, [this] { AppWindow::openMain(std::nullopt, actions_.openWindow, scheduler_); });
    menu_->addAction(QStringLiteral("Réglages…"), this, [this] { if (actions_.openSettings) actions_.openSettings(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Quitter Tessora"), this, [this] { if (actions_.quit) actions_.quit(); });

    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click toggles the panel; a right click shows the context menu instead.
        if (reason == QSystemTrayIcon::Trigger) togglePanel();
    });
    // The label starts the monitor as the extra first shows; a started monitor ignores it.
    label_ = std::make_unique<MenuBarLabel>(monitor_, *icon_);
    icon_->show();
}

MenuBarPanel* TrayController::makePanel(QWidget* parent) {
    // The panel's main-window action opens at the smart-scan module, unlike the context menu's,
    // which passes no module.
    MenuBarPanel::Actions panelActions{
        [this] { AppWindow::openMain(Module::smartScan, actions_.openWindow, scheduler_); },
        actions_.openSettings,
        actions_.quit,
        {},
    };
    return new MenuBarPanel(monitor_, std::move(panelActions), scheduler_, parent);
}

void TrayController::togglePanel() {
    // Made on the first click and kept, so later clicks toggle the same window; follow drops it
    // with the extra.
    if (!popup_) popup_ = std::make_unique<MenuBarPopup>(makePanel());
    // The tray may not know where its icon is (an empty rectangle): the panel then goes top right.
    popup_->toggleFor(icon_->geometry());
}
