#pragma once
// The application itself: its main window (opened at launch and on demand), its settings window,
// its menu-bar extra, and the delegate that runs the launch steps and decides about quitting.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "ui/shell/app_delegate.h"

class MainWindow;
class SettingsView;
class SystemMonitor;
class TrayController;

class TessoraApp : public QObject {
    Q_OBJECT
public:
    // Makes a new menu-bar panel, the same as the menu-bar extra's.
    using PanelFactory = std::function<QWidget*()>;
    // Runs the screenshot mode into `folder`, capturing the panels `makePanel` makes.
    using ScreenshotMode = std::function<void(const QString& folder, PanelFactory makePanel)>;

    explicit TessoraApp(SystemMonitor& monitor, QObject* parent = nullptr);
    ~TessoraApp() override;

    // Hands the screenshot mode to the launch; until the program has one, the launch ends
    // after starting the monitor even when TESSORA_SNAPSHOT is set.
    void setScreenshotMode(ScreenshotMode mode);
    // How the program ends when the user quits (Ctrl+Q, the menu-bar extra's button) or the
    // delegate says so: QCoreApplication::quit unless set.
    void setQuit(std::function<void()> quit);

    // Opens the main window and the menu-bar extra, then runs the launch steps.
    void launch();
    // The window-opening action of the main window: a new main window, on screen.
    void openMainWindow();
    // The settings window, brought forward when already open.
    void openSettings();

    AppDelegate& delegate() { return *delegate_; }
    TrayController* tray() const { return tray_.get(); }

private:
    void lastWindowClosed();
    void placeSettings();

    SystemMonitor& monitor_;
    bool trayAvailable_;
    ScreenshotMode screenshotMode_;
    std::function<void()> quit_ = [] { QCoreApplication::quit(); };
    std::unique_ptr<AppDelegate> delegate_;
    std::unique_ptr<TrayController> tray_;
    QPointer<SettingsView> settings_;
};
