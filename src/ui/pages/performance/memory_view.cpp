/*
 * Builds the performance page and keeps it in step with its model and the shared monitor.
 * Statistics and processor changes redraw the four gauges, and list changes rebuild or update the
 * rows. The sort picker and the model mirror each other's sort order. Sampling runs only between
 * showEvent and hideEvent. Quitting goes through one confirmation dialog at a time and remembers
 * the application in `pending_` until the answer.
 */
#include "ui/pages/performance/memory_view.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <unordered_map>

#include "core/files/display_name.h"
#include "models/common/scheduler.h"
#include "models/monitor/system_monitor.h"
#include "models/performance/memory_gauges.h"
#include "models/performance/memory_model.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/keyboard_scroll.h"
#include "ui/components/page_header.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/desktop/desktop_services.h"
#include "ui/gauges/gauge_tile.h"
#include "ui/pages/performance/segmented_picker.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"

namespace {
constexpr int sideMargin = 28;

// Ring colours of the gauges after the first, which takes the page's accent.
const QColor processorColor = Palette::rgb(0xFFC53D);
const QColor appsColor = Palette::rgb(0x8B6CFF);
const QColor compressedColor = Palette::rgb(0xFF5C9E);
}

// Delegates to the full constructor with the system's monitor, sources and scheduler, and the
// desktop's file icons.
MemoryView::MemoryView(QWidget* parent)
    : MemoryView(SystemMonitor::shared(), MemorySources::system(), Scheduler::system(),
                 [](const std::string& path) { return Desktop::fileIcon(path); }, parent) {}

MemoryView::MemoryView(SystemMonitor& monitor, MemorySources sources, Scheduler& scheduler,
                       AppUsageRow::IconSource iconSource, QWidget* parent)
    : QWidget(parent), monitor_(monitor), iconSource_(std::move(iconSource)),
      model_(new MemoryModel(std::move(sources), scheduler, this)) {
    build();
}

MemoryView::~MemoryView() = default;

// The guarded pointer reads null once the dialog has been destroyed.
ConfirmDialog* MemoryView::confirmation() const { return confirmation_.data(); }

// Resolved from where the widget currently sits, so it can change when the page is reparented.
QColor MemoryView::accent() const { return Theme::moduleOf(this).accent(); }

void MemoryView::build() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    header_ = new PageHeader(QStringLiteral("Performances"),
                             QStringLiteral("Mémoire, processeur et applis gourmandes, en direct."), this);
    page->addWidget(header_);

    auto* gaugeRow = new QHBoxLayout;
    gaugeRow->setContentsMargins(sideMargin, 0, sideMargin, 0);
    gaugeRow->setSpacing(14);
    // The order matches the gauges: the page accent for memory, then processor, apps and
    // compressed.
    const std::array<QColor, 4> colors {accent(), processorColor, appsColor, compressedColor};
    for (std::size_t i = 0; i < gauges_.size(); ++i) {
        gauges_[i] = new GaugeTile(QString(), 0, QString(), QString(), colors[i], this);
        // Equal shares of the row, whatever their texts.
        gaugeRow->addWidget(gauges_[i], 1, Qt::AlignVCenter);
    }
    page->addLayout(gaugeRow);

    page->addWidget(buildListHeader());
    page->addWidget(buildList(), 1);

    connect(model_, &MemoryModel::statsChanged, this, &MemoryView::showGauges);
    // A processor change redraws all four gauges, not only the processor one.
    connect(&monitor_, &SystemMonitor::cpuChanged, this, &MemoryView::showGauges);
    connect(model_, &MemoryModel::appsChanged, this, &MemoryView::showApps);
    // A sort change in the model moves the picker to match (index 1 is processor) and reorders the
    // rows.
    connect(model_, &MemoryModel::sortByCPUChanged, this, [this] {
        picker_->setCurrentIndex(model_->sortByCPU() ? 1 : 0);
        showApps();
    });
    // The user's choice of segment reaches the model, which then reports back through the signal
    // above.
    connect(picker_, &SegmentedPicker::currentIndexChanged, this,
            [this](int index) { model_->setSortByCPU(index == 1); });
    // Fills the page once before any signal arrives.
    showGauges();
    showApps();
}

QWidget* MemoryView::buildListHeader() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(sideMargin, 22, sideMargin, 10);
    row->addWidget(Labels::make(QStringLiteral("Applis et processus"), Fonts::system(15, QFont::DemiBold), Qt::white, bar),
                   0, Qt::AlignVCenter);
    row->addStretch(1);
    picker_ = new SegmentedPicker({QStringLiteral("Mémoire"), QStringLiteral("Processeur")}, bar);
    picker_->setFixedWidth(200);
    row->addWidget(picker_, 0, Qt::AlignVCenter);
    return bar;
}

QWidget* MemoryView::buildList() {
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    KeyboardScroll::enable(scroll_);
    // Transparent so the page backdrop shows behind the rows.
    scroll_->viewport()->setAutoFillBackground(false);
    // Over the rows' margin, so they end where the gauges and the picker above them end.
    SlimScrollBar::overlay(scroll_);

    // Created without a parent; setWidget below gives the scroll area ownership.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The rows get their own host and layout, so showApps can empty and refill them without
    // touching the note below.
    rowsHost_ = new QWidget(content);
    rowsLayout_ = new QVBoxLayout(rowsHost_);
    rowsLayout_->setContentsMargins(sideMargin, 0, sideMargin, 0);
    rowsLayout_->setSpacing(6);
    column->addWidget(rowsHost_);

    // A frame's own margins are its border's, so the padding comes from a holder around the note.
    auto* noteHolder = new QWidget(content);
    auto* padding = new QVBoxLayout(noteHolder);
    padding->setContentsMargins(sideMargin, 16, sideMargin, 16);
    note_ = Labels::make(QStringLiteral("macOS gère la mémoire tout seul : la mémoire « en cache » n'est pas perdue. "
                                        "Quitter une appli gourmande reste le plus efficace."),
                         Fonts::caption(), Palette::textFaint(), noteHolder);
    note_->setWordWrap(true);
    note_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    padding->addWidget(note_);
    column->addWidget(noteHolder);
    // The stretch keeps the rows and the note at the top when the list is shorter than the
    // viewport.
    column->addStretch(1);

    scroll_->setWidget(content);
    content->setAutoFillBackground(false);  // setWidget turns it on; the module backdrop shows through
    return scroll_;
}

void MemoryView::showGauges() {
    // Entry i of the figures feeds gauge i, in the order given in `colors`.
    const auto figures = MemoryGauges::figures(model_->stats(), monitor_.cpu());
    for (std::size_t i = 0; i < gauges_.size(); ++i) {
        gauges_[i]->setTitle(figures[i].title);
        gauges_[i]->setValue(figures[i].value);
        gauges_[i]->setMain(figures[i].main);
        gauges_[i]->setSub(figures[i].sub);
    }
}

void MemoryView::showApps() {
    const std::vector<AppUsage> apps = model_->sorted();
    // The same applications in the same order (most refreshes): the rows are updated in place,
    // without laying the list out again.
    const bool sameRows = std::equal(apps.begin(), apps.end(), rows_.begin(), rows_.end(),
                                     [](const AppUsage& app, const AppUsageRow* row) { return app.id == row->app().id; });
    if (sameRows) {
        // Every row gets the current maxRSS, so all bars rescale together.
        for (std::size_t i = 0; i < apps.size(); ++i) rows_[i]->setApp(apps[i], model_->maxRSS());
        return;
    }
    // Rows of applications still listed are kept and updated; rows whose application left go
    // later, not now, as one of them may be delivering the event that led here.
    std::unordered_map<std::string, AppUsageRow*> reusable;
    // emplace keeps the first row seen for an id.
    for (AppUsageRow* row : rows_) reusable.emplace(row->app().id, row);
    while (QLayoutItem* entry = rowsLayout_->takeAt(0)) delete entry;
    rows_.clear();

    const std::uint64_t scale = model_->maxRSS();
    for (const AppUsage& app : apps) {
        AppUsageRow* row = nullptr;
        if (auto found = reusable.find(app.id); found != reusable.end()) {
            row = found->second;
            reusable.erase(found);
            row->setApp(app, scale);
        } else {
            // The quit callback captures the id, not the row, so a press always looks up the row's
            // latest data.
            row = new AppUsageRow(app, scale, accent(), [this, id = app.id] { quitRowOf(id); }, iconSource_, rowsHost_);
        }
        rowsLayout_->addWidget(row);
        // Rows added to an already visible host need an explicit show().
        row->show();
        rows_.push_back(row);
    }
    for (auto& [id, row] : reusable) {
        // Hidden at once so the row disappears now, while deleteLater waits until the current
        // event has finished.
        row->hide();
        row->deleteLater();
    }
    followPointer();
}

void MemoryView::followPointer() {
    // Rows that move under a still pointer get no enter or leave: the rows are placed now and
    // the one under the pointer takes the hover.
    rowsLayout_->activate();
    // While the page is hidden, no row keeps a hover.
    QWidget* under = isVisible() ? QApplication::widgetAt(QCursor::pos()) : nullptr;
    // The widget under the pointer may be a label or button inside a row, hence the ancestor test.
    for (AppUsageRow* row : rows_) row->setHover(under && (under == row || row->isAncestorOf(under)));
}

void MemoryView::quitRowOf(const std::string& id) {
    for (AppUsageRow* row : rows_)
        if (row->app().id == id) return requestQuit(row->app());
}

QString MemoryView::quitQuestion(const AppUsage& app) {
    // The name is shortened the way the row shortens it, so the dialog shows the same text as the
    // list.
    return QStringLiteral("Quitter « ") + QString::fromStdString(Text::oneLine(app.name, Text::displayNameMaxCharacters)) + QStringLiteral(" » ?");
}

void MemoryView::requestQuit(const AppUsage& app) {
    // The guard is cleared in the finished handler, so a new question waits until the previous
    // dialog closes.
    if (confirmation_) return;  // one question at a time
    // The application is copied, so the answer still applies if the list is rebuilt while the
    // dialog is open.
    pending_ = app;
    const QString title = quitQuestion(app);
    // The application's unsaved work cannot be brought back: Return does not quit it.
    constexpr ConfirmDialog::Kind quitting{.destructive = false, .undoable = false};
    auto* dialog = new ConfirmDialog(title,
                                     QStringLiteral("Les documents non enregistrés de cette appli pourraient être perdus."),
                                     QStringLiteral("Quitter"), quitting, this);
    confirmation_ = dialog;
    // Clears the guard, schedules the dialog's deletion, quits only on acceptance, then forgets
    // the pending application.
    connect(dialog, &QDialog::finished, this, [this, dialog](int result) {
        confirmation_ = nullptr;
        dialog->deleteLater();
        if (result == QDialog::Accepted && pending_) model_->quit(*pending_);
        pending_.reset();
    });
    // open() returns at once; the answer arrives only through `finished`.
    dialog->open();
}

void MemoryView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sampling starts with each showing and stops in hideEvent.
    model_->start();
}

void MemoryView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    model_->stop();
}

bool MemoryView::event(QEvent* event) {
    // The memory gauge and the bars carry the accent of the module the page is drawn for.
    if (event->type() == Theme::moduleChangeEvent() || event->type() == QEvent::ParentChange) {
        // Only the memory gauge follows the accent; the other three keep their fixed colours.
        gauges_[0]->setColor(accent());
        for (AppUsageRow* row : rows_) row->setColor(accent());
    }
    return QWidget::event(event);
}
