#include "ui/shell/tessora_app.h"

#include <QApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QSystemTrayIcon>

#include "models/monitor/system_monitor.h"
#include "ui/menubar/menu_bar_panel.h"
#include "ui/shell/app_window.h"
#include "ui/shell/main_window.h"
#include "ui/shell/settings_view.h"
#include "ui/shell/tray_controller.h"
#include "ui/theme/brand_mark.h"

namespace {

// Ctrl+Q on every desktop: Qt's standard Quit keys follow the platform theme, and some themes
// (Windows-like key schemes, offscreen) have none.
QKeySequence quitKeys() { return QKeySequence(Qt::CTRL | Qt::Key_Q); }

} // namespace

TessoraApp::TessoraApp(SystemMonitor& monitor, QObject* parent)
    : QObject(parent), monitor_(monitor), trayAvailable_(QSystemTrayIcon::isSystemTrayAvailable()) {
    delegate_ = std::make_unique<AppDelegate>(AppDelegate::Hooks{
        [] {
            // An ordinary application: its own icon and desktop identity, so it has a taskbar entry.
            QGuiApplication::setDesktopFileName(QStringLiteral("tessora"));
            QApplication::setWindowIcon(BrandMark::applicationIcon());
        },
        [] { AppWindow::openMain(); },
        [this] { monitor_.start(); },
        [this](const QString& folder) {
            // The captured panel is the extra's own, footer included, whether or not a tray shows it.
            if (screenshotMode_) screenshotMode_(folder, [this] { return static_cast<QWidget*>(tray_->makePanel()); });
        },
        [this] { return trayAvailable_; },
    });
}

TessoraApp::~TessoraApp() = default;

void TessoraApp::setScreenshotMode(ScreenshotMode mode) { screenshotMode_ = std::move(mode); }

void TessoraApp::setQuit(std::function<void()> quit) { quit_ = std::move(quit); }

void TessoraApp::launch() {
    // Closing the last window is decided by the delegate's rule, not by Qt's default.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, &TessoraApp::lastWindowClosed);

    openMainWindow();
    tray_ = std::make_unique<TrayController>(monitor_, trayAvailable_,
                                             TrayController::Actions{
                                                 [this] { openMainWindow(); },
                                                 [this] { openSettings(); },
                                                 [this] { quit_(); },
                                             });
    delegate_->applicationDidFinishLaunching();
}

void TessoraApp::openMainWindow() {
    auto* window = new MainWindow(monitor_);
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* settings = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma), window);
    connect(settings, &QShortcut::activated, this, &TessoraApp::openSettings);
    auto* quit = new QShortcut(quitKeys(), window);
    connect(quit, &QShortcut::activated, this, [this] { quit_(); }, Qt::QueuedConnection);
    window->show();
    window->raise();
    window->activateWindow();
}

void TessoraApp::openSettings() {
    if (!settings_) {
        settings_ = new SettingsView;
        settings_->setAttribute(Qt::WA_DeleteOnClose);
        auto* quit = new QShortcut(quitKeys(), settings_);
        connect(quit, &QShortcut::activated, this, [this] { quit_(); }, Qt::QueuedConnection);
        placeSettings();
    }
    settings_->show();
    settings_->raise();
    settings_->activateWindow();
}

void TessoraApp::placeSettings() {
    // Over the main window when one is open, else in the middle of the screen; left to the
    // window manager, it may land anywhere, under the tray.
    const QWidget* main = AppWindow::mainWindow();
    const QRect area = main ? main->geometry() : settings_->screen()->availableGeometry();
    QRect content(QPoint(), settings_->size());
    content.moveCenter(area.center());
    settings_->setGeometry(content);
}

void TessoraApp::lastWindowClosed() {
    if (delegate_->applicationShouldTerminateAfterLastWindowClosed()) quit_();
}
