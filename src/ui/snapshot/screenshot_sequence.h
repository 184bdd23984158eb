#pragma once
// The screenshot mode's fixed sequence: every module page, the smart scan while it runs and on its
// results, then the menu-bar panel in a window of its own, each written as a PNG into one folder;
// then the program quits. It drives the program only through the routing notifications, the main
// window and the panel, as a user or another part would.
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "core/snapshot/snapshotter.h"
#include "models/common/scheduler.h"

class QWidget;

class ScreenshotSequence : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<QWidget*()> mainWindow;      // looked up anew at every use
        std::function<QWidget*()> makePanel;       // the menu-bar panel in its initial state
        std::function<void()> quit;                // ends the program
    };

    static constexpr int pollLimit = 40;

    ScreenshotSequence(QString folder, Hooks hooks, Scheduler& scheduler = Scheduler::system(),
                       QObject* parent = nullptr);
    ~ScreenshotSequence() override;

    // Creates the folder and holds it when it is the user's own (else says why on the standard
    // error and captures nothing), then runs the sequence on the GUI thread; returns at once.
    void start();

    // The window that holds the panel once step 7 has run (kept until the program ends).
    QWidget* panelWindow() const { return panelWindow_.get(); }

    // Writes the widget's image as PNG under `name` in `folder`, through a new file renamed into
    // place; silent on any failure.
    static void capture(QWidget* window, const Snapshotter::Folder& folder, const QString& name);

private:
    void after(std::chrono::milliseconds delay, void (ScreenshotSequence::*step)());
    void sizeMainWindow();
    void showModule();
    void captureModule();
    void startScan();
    void runScan();
    void captureScanning();
    void pollResults();
    void captureResults();
    void showPanel();
    void capturePanel();

    QString folder_;
    std::unique_ptr<Snapshotter::Folder> held_;  // from start() on
    Hooks hooks_;
    Scheduler& scheduler_;
    int index_ = 0;
    int pollCount_ = 0;
    std::unique_ptr<QWidget> panelWindow_;
};

namespace Snapshotter {
// Starts the screenshot mode into `folder` on the real program: the main window, the menu-bar
// panel that `makePanel` makes (the extra's own), and the application's quit. Called once, when
// launching finishes.
void run(const QString& folder, std::function<QWidget*()> makePanel);
}
