#include "ui/pages/smartscan/smart_scan_view.h"

#include <QPushButton>
#include <QResizeEvent>

#include "models/common/notifier.h"
#include "models/monitor/system_monitor.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/kept_focus.h"
#include "ui/pages/smartscan/motion.h"
#include "ui/pages/smartscan/progress_screen.h"
#include "ui/pages/smartscan/report_screen.h"
#include "ui/pages/smartscan/results_screen.h"
#include "ui/pages/smartscan/scan_orb.h"
#include "ui/pages/smartscan/screen_transition.h"
#include "ui/pages/smartscan/smart_scan_texts.h"
#include "ui/pages/smartscan/start_screen.h"

using Phase = SmartScanModel::Phase;

namespace {

SmartScanView::Screen screenFor(Phase phase) {
    switch (phase) {
    case Phase::idle: return SmartScanView::Screen::start;
    case Phase::scanning:
    case Phase::cleaning: return SmartScanView::Screen::progress;
    case Phase::results: return SmartScanView::Screen::results;
    case Phase::done: return SmartScanView::Screen::report;
    }
    return SmartScanView::Screen::start;
}

// The control a screen coming in gives the focus to, when the screen going out had it: the one
// that scans, as on the other pages (the orb, "Nouvelle analyse"), or ends the report ("Terminé").
// None while the work runs: the page holds the focus meanwhile.
QWidget* focusControlOf(QWidget* screen, SmartScanView::Screen kind) {
    switch (kind) {
    case SmartScanView::Screen::start: return static_cast<StartScreen*>(screen)->orb();
    case SmartScanView::Screen::results: return static_cast<ResultsScreen*>(screen)->newScanButton();
    case SmartScanView::Screen::report: return static_cast<ReportScreen*>(screen)->doneButton();
    case SmartScanView::Screen::progress: return nullptr;
    }
    return nullptr;
}

// The scale a screen comes from and goes to; the others only fade.
qreal scaleOf(SmartScanView::Screen screen) {
    switch (screen) {
    case SmartScanView::Screen::results: return 0.98;
    case SmartScanView::Screen::report: return 0.96;
    default: return 1;
    }
}

} // namespace

SmartScanView::Environment SmartScanView::Environment::system() {
    Environment environment;
    environment.sources = SmartScanModel::Sources::system();
    environment.monitor = &SystemMonitor::shared();
    environment.now = [] { return std::chrono::system_clock::now(); };
    return environment;
}

SmartScanView::SmartScanView(SelectionBinding selection, QWidget* parent)
    : SmartScanView(std::move(selection), Environment::system(), parent) {}

SmartScanView::SmartScanView(SelectionBinding selection, Environment environment, QWidget* parent)
    : QWidget(parent), selection_(std::move(selection)), environment_(std::move(environment)) {
    setObjectName(QStringLiteral("smartScan"));
    if (!environment_.monitor) environment_.monitor = &SystemMonitor::shared();
    if (!environment_.now) environment_.now = [] { return std::chrono::system_clock::now(); };
    if (!environment_.sources.scheduler) environment_.sources.scheduler = &Scheduler::system();
    model_ = new SmartScanModel(environment_.sources, this);

    connect(model_, &SmartScanModel::phaseChanged, this, &SmartScanView::showPhase);
    connect(&Notifier::shared(), &Notifier::runSmartScan, this, [this] {
        if (model_->phase() == Phase::idle) model_->start();
    });

    screen_ = screenFor(model_->phase());
    current_ = makeScreen(screen_);
    current_->setGeometry(rect());
}

QWidget* SmartScanView::makeScreen(Screen screen) {
    QWidget* made = nullptr;
    switch (screen) {
    case Screen::start:
        made = new StartScreen(*environment_.monitor, [this] { model_->start(); }, environment_.now, this);
        break;
    case Screen::progress: made = new ProgressScreen(*model_, this); break;
    case Screen::results: {
        auto* results = new ResultsScreen(*model_, selection_, this);
        connect(results, &ResultsScreen::cleanRequested, this, &SmartScanView::confirmClean);
        made = results;
        break;
    }
    case Screen::report: made = new ReportScreen(*model_, this); break;
    }
    made->setGeometry(rect());
    made->show();
    return made;
}

void SmartScanView::showPhase() {
    const Phase phase = model_->phase();
    const Screen next = screenFor(phase);
    // The progress screen serves the scan and the clean alike and follows the phase itself.
    if (next == screen_ && current_) return;

    // A screen still on its way out goes at once.
    if (transition_) transition_->finish();
    // A question about results that are no longer shown has no answer.
    if (confirmation_) confirmation_->reject();

    QWidget* leaving = current_;
    // Qt would pass the focus of a screen going away on to the sidebar.
    KeptFocus::hold(this, leaving);
    const Screen left = screen_;
    screen_ = next;
    current_ = makeScreen(next);
    KeptFocus::handTo(this, focusControlOf(current_, next));

    // The results, the report and the way back to the start come in animated; the progress
    // screen replaces whatever was shown at once.
    const bool animated = leaving && isVisible() && next != Screen::progress;
    if (!leaving) return;
    if (!animated) {
        // Later, not now: the leaving screen's own button may be what started this change.
        leaving->hide();
        leaving->deleteLater();
        return;
    }
    const Motion motion = phase == Phase::results ? Motions::resultsSpring()
                          : phase == Phase::done  ? Motions::reportSpring()
                                                  : Motions::standard();
    transition_ =
        new ScreenTransition(leaving, scaleOf(left), current_, scaleOf(next), motion, *environment_.sources.scheduler, this);
    transition_->start();
}

void SmartScanView::confirmClean() {
    if (confirmation_ || model_->phase() != Phase::results) return;
    // Worded from what a clean started now would really do.
    const SmartScanTexts::Confirmation question =
        SmartScanTexts::confirmation(model_->toClean(), model_->emptiesTrash());
    confirmation_ = new ConfirmDialog(question.title, question.message, question.action,
                                      question.destructive ? ConfirmDialog::permanent : ConfirmDialog::reversible, this);
    confirmation_->setAttribute(Qt::WA_DeleteOnClose);
    connect(confirmation_, &QDialog::accepted, this, [this] {
        if (model_->phase() == Phase::results) model_->clean();
    });
    confirmation_->open();
}

void SmartScanView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QObject* child : children())
        if (auto* screen = qobject_cast<QWidget*>(child); screen && !screen->isWindow()) screen->setGeometry(rect());
}
