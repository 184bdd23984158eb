/*
 * Runs the screenshot mode as a chain of timed steps. start opens the output folder and schedules
 * the first step; each step does its work and then schedules the next through after, so only one
 * is pending at a time. index_ walks the module list and pollCount_ bounds the wait for scan
 * results, each reset by the step that begins its loop. Every capture goes through capture, which
 * writes nothing when the window, its image or the folder is missing.
 */
#include "ui/snapshot/screenshot_sequence.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <cstdio>

#include "models/common/notifier.h"
#include "ui/shell/app_window.h"
#include "ui/theme/module.h"

using namespace std::chrono_literals;

namespace {

constexpr QSize mainWindowSize {1120, 730};
// Example: on a 1920×1080 main screen with a panel 400 high, the panel's top-left lands at (80,
// 600).
constexpr QPoint panelOrigin {80, 80};  // from the bottom-left corner of the main screen

// The longer pages list applications, services or processes before they are complete.
std::chrono::milliseconds settleTime(const Module& module) {
    const QString raw = module.rawValue();
    return raw == "uninstaller" || raw == "startup" || raw == "performance" ? 4000ms : 1500ms;
}

} // namespace

ScreenshotSequence::ScreenshotSequence(QString folder, Hooks hooks, Scheduler& scheduler, QObject* parent)
    : QObject(parent), folder_(std::move(folder)), hooks_(std::move(hooks)), scheduler_(scheduler) {}

ScreenshotSequence::~ScreenshotSequence() = default;

void ScreenshotSequence::start() {
    // An existing folder is reused. One that cannot be made, or that another user may change, is
    // not written to: its captures are missing, and the reason is told once.
    held_ = std::make_unique<Snapshotter::Folder>(QFile::encodeName(folder_).toStdString(), true);
    // An unusable folder does not stop the sequence: every capture checks the folder and skips, so
    // the program still walks all pages and quits.
    if (!held_->usable())
        std::fprintf(stderr, "Tessora, mode capture : %s\n", held_->refusal().c_str());
    after(2500ms, &ScreenshotSequence::sizeMainWindow);
}

void ScreenshotSequence::after(std::chrono::milliseconds delay, void (ScreenshotSequence::*step)()) {
    // Each step runs later from the scheduler, never inside the step before it.
    scheduler_.after(this, delay, [this, step] { (this->*step)(); });
}

void ScreenshotSequence::capture(QWidget* window, const Snapshotter::Folder& folder, const QString& name) {
    if (!window || !folder.usable()) return;
    const QPixmap image = window->grab();
    if (image.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return;
    folder.write(name.toStdString(), png.toStdString());
}

void ScreenshotSequence::sizeMainWindow() {
    if (QWidget* window = hooks_.mainWindow()) {
        window->resize(mainWindowSize);
        // Centred on the available area, e.g. 1120×730 on a 1920×1050 area puts its top-left at
        // (400, 160).
        if (QScreen* screen = window->screen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    index_ = 0;
    showModule();
}

void ScreenshotSequence::showModule() {
    const Module module = Module::allCases()[index_];
    // The page is chosen through the routing notification; the capture waits settleTime for it to
    // fill.
    Notifier::shared().postSelectModule(QVariant(module.rawValue()));
    after(settleTime(module), &ScreenshotSequence::captureModule);
}

void ScreenshotSequence::captureModule() {
    const Module module = Module::allCases()[index_];
    // Files are numbered from 01 in module order, e.g. the first module gives "01-" followed by
    // its raw value.
    capture(hooks_.mainWindow(), *held_, QString::asprintf("%02d-%s.png", index_ + 1, qPrintable(module.rawValue())));
    if (++index_ < int(Module::allCases().size())) {
        showModule();
        return;
    }
    // After the last page the scan module is shown again, and the scan starts a second later.
    Notifier::shared().postSelectModule(QVariant(QStringLiteral("smartScan")));
    after(1000ms, &ScreenshotSequence::runScan);
}

void ScreenshotSequence::runScan() {
    Notifier::shared().postRunSmartScan();
    after(1300ms, &ScreenshotSequence::captureScanning);
}

void ScreenshotSequence::captureScanning() {
    capture(hooks_.mainWindow(), *held_, QStringLiteral("20-analyse-en-cours.png"));
    pollCount_ = 0;
    after(1000ms, &ScreenshotSequence::pollResults);
}

void ScreenshotSequence::pollResults() {
    const bool ready = held_->holds(Snapshotter::resultsReadyName);
    // With pollLimit 40 the checks run at counts 0 to 39, one second apart, so the results are
    // captured about 40 s after the scan capture at most, ready or not.
    if (ready || pollCount_ == pollLimit - 1) {
        after(800ms, &ScreenshotSequence::captureResults);
        return;
    }
    ++pollCount_;
    after(1000ms, &ScreenshotSequence::pollResults);
}

void ScreenshotSequence::captureResults() {
    capture(hooks_.mainWindow(), *held_, QStringLiteral("21-analyse-resultats.png"));
    showPanel();
}

void ScreenshotSequence::showPanel() {
    // A frameless, always-on-top window of its own stands in for the tray's popup, with or without
    // a tray.
    panelWindow_ = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    panelWindow_->setAttribute(Qt::WA_ShowWithoutActivating);
    // The tray's popup opens with no control focused; a window that holds the focus itself keeps
    // the activation from handing it, ring and all, to the panel's first button.
    panelWindow_->setFocusPolicy(Qt::StrongFocus);
    panelWindow_->setFocus();
    auto* layout = new QVBoxLayout(panelWindow_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hooks_.makePanel());
    panelWindow_->adjustSize();
    // The origin is measured from the bottom-left corner of the main screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    // bottom() is the last pixel row, so bottom() + 1 is the lower edge the origin is measured
    // from.
    panelWindow_->move(screen.left() + panelOrigin.x(),
                       screen.bottom() + 1 - panelOrigin.y() - panelWindow_->height());
    panelWindow_->show();
    after(2000ms, &ScreenshotSequence::capturePanel);
}

void ScreenshotSequence::capturePanel() {
    capture(panelWindow_.get(), *held_, QStringLiteral("30-barre-des-menus.png"));
    hooks_.quit();
}

namespace Snapshotter {

void run(const QString& folder, std::function<QWidget*()> makePanel) {
    // Parented to the application object, the sequence lives until the application is destroyed.
    auto* sequence = new ScreenshotSequence(folder, {
        [] { return AppWindow::mainWindow(); },
        std::move(makePanel),
        [] { QCoreApplication::quit(); },
    }, Scheduler::system(), qApp);
    sequence->start();
}

} // namespace Snapshotter
