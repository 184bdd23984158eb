#include "ui/snapshot/screenshot_sequence.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include "core/snapshot/snapshotter.h"
#include "models/common/notifier.h"
#include "ui/shell/app_window.h"
#include "ui/theme/module.h"

using namespace std::chrono_literals;

namespace {

constexpr QSize mainWindowSize {1120, 730};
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
    QDir().mkpath(folder_);  // an existing folder is reused; a failure shows only as missing files
    after(2500ms, &ScreenshotSequence::sizeMainWindow);
}

void ScreenshotSequence::after(std::chrono::milliseconds delay, void (ScreenshotSequence::*step)()) {
    scheduler_.after(this, delay, [this, step] { (this->*step)(); });
}

void ScreenshotSequence::capture(QWidget* window, const QString& folder, const QString& name) {
    if (!window) return;
    const QPixmap image = window->grab();
    if (image.isNull()) return;
    image.save(QDir(folder).filePath(name), "PNG");
}

void ScreenshotSequence::sizeMainWindow() {
    if (QWidget* window = hooks_.mainWindow()) {
        window->resize(mainWindowSize);
        if (QScreen* screen = window->screen())
            window->move(screen->availableGeometry().center() - window->rect().center());
    }
    index_ = 0;
    showModule();
}

void ScreenshotSequence::showModule() {
    const Module module = Module::allCases()[index_];
    Notifier::shared().postSelectModule(QVariant(module.rawValue()));
    after(settleTime(module), &ScreenshotSequence::captureModule);
}

void ScreenshotSequence::captureModule() {
    const Module module = Module::allCases()[index_];
    capture(hooks_.mainWindow(), folder_, QString::asprintf("%02d-%s.png", index_ + 1, qPrintable(module.rawValue())));
    if (++index_ < int(Module::allCases().size())) {
        showModule();
        return;
    }
    Notifier::shared().postSelectModule(QVariant(QStringLiteral("smartScan")));
    after(1000ms, &ScreenshotSequence::runScan);
}

void ScreenshotSequence::runScan() {
    Notifier::shared().postRunSmartScan();
    after(1300ms, &ScreenshotSequence::captureScanning);
}

void ScreenshotSequence::captureScanning() {
    capture(hooks_.mainWindow(), folder_, QStringLiteral("20-analyse-en-cours.png"));
    pollCount_ = 0;
    after(1000ms, &ScreenshotSequence::pollResults);
}

void ScreenshotSequence::pollResults() {
    const bool ready = QFileInfo::exists(QDir(folder_).filePath(Snapshotter::resultsReadyName));
    if (ready || pollCount_ == pollLimit - 1) {
        after(800ms, &ScreenshotSequence::captureResults);
        return;
    }
    ++pollCount_;
    after(1000ms, &ScreenshotSequence::pollResults);
}

void ScreenshotSequence::captureResults() {
    capture(hooks_.mainWindow(), folder_, QStringLiteral("21-analyse-resultats.png"));
    showPanel();
}

void ScreenshotSequence::showPanel() {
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
    panelWindow_->move(screen.left() + panelOrigin.x(),
                       screen.bottom() + 1 - panelOrigin.y() - panelWindow_->height());
    panelWindow_->show();
    after(2000ms, &ScreenshotSequence::capturePanel);
}

void ScreenshotSequence::capturePanel() {
    capture(panelWindow_.get(), folder_, QStringLiteral("30-barre-des-menus.png"));
    hooks_.quit();
}

namespace Snapshotter {

void run(const QString& folder, std::function<QWidget*()> makePanel) {
    auto* sequence = new ScreenshotSequence(folder, {
        [] { return AppWindow::mainWindow(); },
        std::move(makePanel),
        [] { QCoreApplication::quit(); },
    }, Scheduler::system(), qApp);
    sequence->start();
}

} // namespace Snapshotter
