/*
 * Shows the scan's findings in a scroll area: the total found, a two-by-two grid of ResultTiles
 * for junk, trash, memory and startup, and a footer with a new-scan and a clean button.
 * showResults rewrites every value on each result signal, then calls showChoice. Choice signals
 * call showChoice alone, which only sets the switches and the clean button. The tiles' switches
 * feed setIncludeJunk and setIncludeTrash back to the model, and the tile buttons for junk, memory
 * and startup ask the SelectionBinding to change module. An event filter keeps the grid at most
 * 760 points wide and centred.
 */
#include "ui/pages/smartscan/results_screen.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/files/fs.h"
#include "models/smartscan/smart_scan_model.h"
#include "ui/components/keyboard_scroll.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/pages/smartscan/result_tile.h"
#include "ui/pages/smartscan/smart_scan_texts.h"
#include "ui/pages/smartscan/text_views.h"
#include "ui/theme/button_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

namespace Texts = SmartScanTexts;

namespace {
constexpr int tilesMaxWidth = 760;
} // namespace

ResultsScreen::ResultsScreen(SmartScanModel& model, SelectionBinding selection, QWidget* parent)
    : QWidget(parent), model_(model), selection_(std::move(selection)) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and with the horizontal bar off it never scrolls
    // sideways.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    KeyboardScroll::enable(scroll_);
    // Neither the viewport nor the content fills its background.
    scroll_->viewport()->setAutoFillBackground(false);
    SlimScrollBar::apply(scroll_);
    fill->addWidget(scroll_);

    // Created without a parent; setWidget below reparents it to the scroll area.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(36, 40, 36, 30);
    column->setSpacing(22);

    // Header: what the scan found, whatever the switches say.
    auto* header = new QVBoxLayout;
    header->setSpacing(8);
    header->addWidget(Labels::make(QStringLiteral("Analyse terminée"), Fonts::system(15, QFont::Medium),
                                   Palette::textDim(), content),
                      0, Qt::AlignHCenter);
    total_ = new GradientLabel(QString(), Fonts::rounded(56, QFont::ExtraBold), Qt::white, Palette::rgb(0x8B6CFF), content);
    header->addWidget(total_, 0, Qt::AlignHCenter);
    header->addWidget(Labels::make(QStringLiteral("peuvent être libérés sur votre Mac"), Fonts::body(),
                                   Palette::textDim(), content),
                      0, Qt::AlignHCenter);
    column->addLayout(header);

    // Tiles: two equal columns, at most 760 points wide, centred (see eventFilter).
    tiles_ = new QWidget(content);
    auto* grid = new QGridLayout(tiles_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);
    // Equal stretch and the same minimum keep both columns the same width.
    for (int c = 0; c < 2; ++c) {
        grid->setColumnStretch(c, 1);
        grid->setColumnMinimumWidth(c, 10);
    }
    junk_ = new ResultTile(Module::cleanup, QStringLiteral("Fichiers inutiles"), QString(),
                           QStringLiteral("Caches, journaux et données Xcode, recréés automatiquement."),
                           std::nullopt, tiles_);
    trash_ = new ResultTile(Module::duplicates, QStringLiteral("Corbeille"), QString(), QString(),
                            QStringLiteral("trash.fill"), tiles_);
    memory_ = new ResultTile(Module::performance, QStringLiteral("Mémoire"), QString(), QString(), std::nullopt, tiles_);
    startup_ = new ResultTile(Module::startup, QStringLiteral("Démarrage"), QString(), QString(), std::nullopt, tiles_);
    grid->addWidget(junk_, 0, 0);
    grid->addWidget(trash_, 0, 1);
    grid->addWidget(memory_, 1, 0);
    grid->addWidget(startup_, 1, 1);
    column->addWidget(tiles_);

    // The links to other modules replace this page with theirs.
    auto go = [this](Module module) {
        return [this, module] {
            if (selection_.set) selection_.set(module);
        };
    };
    // The trash tile's button is set in showResults instead, since it depends on the model.
    junk_->setAction(QStringLiteral("Voir le détail"), go(Module::cleanup));
    memory_->setAction(QStringLiteral("Gérer"), go(Module::performance));
    startup_->setAction(QStringLiteral("Vérifier"), go(Module::startup));
    connect(junk_, &ResultTile::switched, &model_, &SmartScanModel::setIncludeJunk);
    connect(trash_, &ResultTile::switched, &model_, &SmartScanModel::setIncludeTrash);

    // Footer.
    auto* footer = new QHBoxLayout;
    footer->setSpacing(14);
    footer->addStretch(1);
    newScan_ = new QPushButton(QStringLiteral("Nouvelle analyse"), content);
    GhostButtonStyle::apply(newScan_);
    footer->addWidget(newScan_, 0, Qt::AlignVCenter);
    clean_ = new QPushButton(content);
    ButtonLabel::setSymbol(clean_, QStringLiteral("sparkles"));
    GlowButtonStyle::apply(clean_, Palette::rgb(0x8B6CFF), true);
    footer->addWidget(clean_, 0, Qt::AlignVCenter);
    footer->addStretch(1);
    column->addLayout(footer);
    scroll_->setWidget(content);
    content->setAutoFillBackground(false);  // the module's backdrop shows through
    // Resizes of the grid reach eventFilter from here on.
    tiles_->installEventFilter(this);

    connect(newScan_, &QPushButton::clicked, &model_, &SmartScanModel::start);
    connect(clean_, &QPushButton::clicked, this, &ResultsScreen::cleanRequested);

    // Any change in the results refreshes the whole screen.
    for (auto changed : {&SmartScanModel::junkChanged, &SmartScanModel::trashSizeChanged,
                         &SmartScanModel::memoryChanged, &SmartScanModel::topAppChanged,
                         &SmartScanModel::startupCountChanged})
        connect(&model_, changed, this, &ResultsScreen::showResults);
    for (auto changed : {&SmartScanModel::includeJunkChanged, &SmartScanModel::includeTrashChanged,
                         &SmartScanModel::toCleanChanged})
        connect(&model_, changed, this, &ResultsScreen::showChoice);
    showResults();
}

bool ResultsScreen::eventFilter(QObject* watched, QEvent* event) {
    // Beyond 760 points the grid keeps that width in the middle; its height follows its width.
    if (watched == tiles_ && event->type() == QEvent::Resize) {
        // Example: a grid 1000 points wide gets (1000 − 760) / 2 = 120 on each side; below 760 the
        // max gives 0. Integer division drops an odd point.
        const int side = std::max(0, (tiles_->width() - tilesMaxWidth) / 2);
        // The margins are written only when they differ, so a resize that keeps them leaves the
        // layout alone.
        if (tiles_->layout()->contentsMargins().left() != side) tiles_->layout()->setContentsMargins(side, 0, side, 0);
    }
    // The event is passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

QString ResultsScreen::total() const { return total_->text(); }

void ResultsScreen::showResults() {
    total_->setText(Texts::bytes(model_.foundSize()));
    junk_->setValue(Texts::bytes(model_.junkSize()));

    const Texts::TileText trash = Texts::trashTile(model_.trash());
    trash_->setValue(trash.value);
    trash_->setDetail(trash.detail);
    // When model_.trash() tests false, the trash tile offers to open the Full Disk Access
    // settings; otherwise its button is hidden.
    if (!model_.trash()) trash_->setAction(QStringLiteral("Autoriser l'accès"), [] { FS::openFullDiskAccessSettings(); });
    else trash_->setAction(QString());

    const Texts::TileText memory = Texts::memoryTile(model_.memory(), model_.topApp());
    memory_->setValue(memory.value);
    memory_->setDetail(memory.detail);
    const Texts::TileText startup = Texts::startupTile(model_.startupCount());
    startup_->setValue(startup.value);
    startup_->setDetail(startup.detail);
    showChoice();
}

void ResultsScreen::showChoice() {
    junk_->setSwitch(model_.includeJunk());
    // The trash switch appears only when there is trash to empty; otherwise it is hidden.
    trash_->setSwitch(model_.trashToEmpty() ? std::optional<bool>(model_.includeTrash()) : std::nullopt);
    // The button's label is built from the model's toClean value.
    clean_->setText(Texts::cleanButton(model_.toClean()));
    // Entries of the Trash that hold nothing are still something to clean.
    clean_->setEnabled(model_.toClean() != 0 || model_.emptiesTrash());
}
