/*
 * Builds the menu-bar panel as one column: the header, a 2×2 grid of disk, memory and processor
 * gauges with the Trash tile, the quick-clean and top-apps cards, then the footer. The tiles and
 * cards are handed the monitor and follow it themselves; only the three gauges are filled here, by
 * showGauges, at construction and again on any of five monitor signals. After a quit from the
 * top-apps card, refreshSoon asks the scheduler for a fast refresh once refreshAfterQuit has
 * passed. The panel paints a backdrop held in backdrop_ and clipped to its rounded corners.
 */
#include "ui/menubar/menu_bar_panel.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "models/monitor/system_monitor.h"
#include "ui/gauges/gauge_tile.h"
#include "ui/menubar/health_header.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/menubar/quick_clean_card.h"
#include "ui/menubar/top_apps_card.h"
#include "ui/menubar/trash_tile.h"
#include "ui/theme/button_label.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/module_background.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {

QPushButton* ghostButton(const QString& text, const QString& symbol, const QString& toolTip, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    GhostButtonStyle::apply(button);
    ButtonLabel::setSymbol(button, symbol);
    button->setToolTip(toolTip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

MenuBarPanel::MenuBarPanel(SystemMonitor& monitor, Actions actions, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent), monitor_(monitor), actions_(std::move(actions)), scheduler_(scheduler) {
    // The footer's quit button and the top-apps rows call these two actions without checking them,
    // so empty ones get defaults; openMain and openSettings stay optional and are checked where
    // they are used.
    if (!actions_.quit) actions_.quit = [] { QCoreApplication::quit(); };
    if (!actions_.quitApp) actions_.quitApp = [](const AppUsage& app) { app.quit(); };
    Theme::setModule(this, Module::smartScan);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedWidth(panelWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);

    header_ = new HealthHeader(monitor_, this);
    column->addWidget(header_);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // The gauges start at 0 with empty texts; showGauges fills them before the constructor
    // returns.
    disk_ = new GaugeTile(QStringLiteral("Disque"), 0, QString(), QString(), MenuBarColors::green(), this);
    memory_ = new GaugeTile(QStringLiteral("Mémoire"), 0, QString(), QString(), MenuBarColors::cyan(), this);
    processor_ = new GaugeTile(QStringLiteral("Processeur"), 0, QString(), QStringLiteral("utilisé"),
                               MenuBarColors::yellow(), this);
    trash_ = new TrashTile(monitor_, this);
    grid->addWidget(disk_, 0, 0);
    grid->addWidget(memory_, 0, 1);
    grid->addWidget(processor_, 1, 0);
    grid->addWidget(trash_, 1, 1);
    column->addLayout(grid);

    quickClean_ = new QuickCleanCard(monitor_, this);
    column->addWidget(quickClean_);
    // The card reports each confirmed quit through this callback, which schedules the delayed
    // refresh.
    topApps_ = new TopAppsCard(monitor_, actions_.quitApp, [this] { refreshSoon(); }, this);
    column->addWidget(topApps_);
    column->addLayout(makeFooter());

    showGauges();
    // Any change to disk capacity, free space, used ratio, memory or processor refills all three
    // gauges together.
    for (auto changed : {&SystemMonitor::diskTotalChanged, &SystemMonitor::diskFreeChanged,
                         &SystemMonitor::diskUsedRatioChanged, &SystemMonitor::memoryChanged, &SystemMonitor::cpuChanged})
        connect(&monitor_, changed, this, &MenuBarPanel::showGauges);
}

QHBoxLayout* MenuBarPanel::makeFooter() {
    // The buttons are the panel's own children, not a row widget's: their focus rings reach into
    // the panel's margin, where a row of the buttons' own height would cut them off.
    auto* row = new QHBoxLayout;
    row->setSpacing(8);

    open_ = ghostButton(QStringLiteral("Ouvrir Tessora"), QStringLiteral("macwindow"), QString(), this);
    // The popup is asked to close first, then the main window is brought forward; with no openMain
    // the button only closes the popup.
    connect(open_, &QPushButton::clicked, this, [this] {
        emit dismissRequested();
        if (actions_.openMain) actions_.openMain();
    });
    row->addWidget(open_);
    row->addStretch(1);

    // Without a settings action no button is made and settings_ stays null, as settingsButton()
    // then returns.
    if (actions_.openSettings) {
        settings_ = ghostButton(QString(), QStringLiteral("gearshape.fill"), QStringLiteral("Réglages"), this);
        connect(settings_, &QPushButton::clicked, this, [this] {
            emit dismissRequested();
            actions_.openSettings();
        });
        row->addWidget(settings_);
    }

    quit_ = ghostButton(QString(), QStringLiteral("power"), QStringLiteral("Quitter Tessora"), this);
    // Quitting does not emit dismissRequested.
    connect(quit_, &QPushButton::clicked, this, [this] { actions_.quit(); });
    row->addWidget(quit_);
    return row;
}

void MenuBarPanel::showGauges() {
    const double used = monitor_.diskUsedRatio();
    disk_->setValue(used);
    // The disk gauge shows free bytes as its main figure and the used share below it: a ratio of
    // 0.437 gives "libres · 43 %" and, not being above 0.75, green.
    disk_->setMain(MenuBarFigures::bytes(monitor_.diskFree()));
    disk_->setSub(QStringLiteral("libres · ") + MenuBarFigures::percent(used));
    disk_->setColor(MenuBarFigures::diskColor(used));

    const MemoryStats& memory = monitor_.memory();
    // The memory gauge is the other way round: the percentage as its main figure and the used
    // bytes below; both are 0 while the total is unknown.
    const double memoryRatio = MenuBarFigures::memoryRatio(memory);
    memory_->setValue(memoryRatio);
    memory_->setMain(MenuBarFigures::percent(memoryRatio));
    memory_->setSub(MenuBarFigures::bytes(MenuBarFigures::memoryUsed(memory)));

    // cpu() serves both as the gauge's value and as the fraction percent expects, so 0.25 reads
    // "25 %".
    processor_->setValue(monitor_.cpu());
    processor_->setMain(MenuBarFigures::percent(monitor_.cpu()));
}

void MenuBarPanel::refreshSoon() {
    // Tied to the monitor, which outlives the panel: the refresh comes even if the panel is gone.
    scheduler_.after(&monitor_, refreshAfterQuit, [monitor = &monitor_] { monitor->refreshFast(); });
}

void MenuBarPanel::setCornerRadius(qreal radius) {
    // update() repaints so the backdrop follows the new radius.
    cornerRadius_ = radius;
    update();
}

void MenuBarPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window coming back from the desktop (not the panel being opened) asks for nothing.
    if (!event->spontaneous()) monitor_.refreshFast();
}

void MenuBarPanel::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Reopened much later, the panel must not empty the Trash or quit an application in one click.
    trash_->disarm();
    // Both confirmations are dropped, the card and the tile each redisplaying without their armed
    // state.
    topApps_->disarm();
}

void MenuBarPanel::paintEvent(QPaintEvent*) {
    // The figures refresh every few seconds: the backdrop under them is drawn once and copied.
    QPainter painter(this);
    // The radius reaches backdrop_ as a whole number of hundredths, 12 becoming 1200, along with
    // the code that draws the backdrop.
    painter.drawPixmap(0, 0, backdrop_.of(*this, qRound64(cornerRadius_ * 100), [this](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF area(rect());
        // The clip keeps the layers out of the rounded corners, which stay transparent under
        // WA_TranslucentBackground.
        if (cornerRadius_ > 0) p.setClipPath(Shapes::continuousRect(area, cornerRadius_));
        ModuleBackground::paintLayers(p, area, Module::smartScan);
        if (cornerRadius_ > 0) {
            // The outline is drawn only for rounded corners, once clipping is lifted.
            p.setClipping(false);
            Shapes::strokeInside(p, area, cornerRadius_, Palette::cardStroke());
        }
    }));
}
