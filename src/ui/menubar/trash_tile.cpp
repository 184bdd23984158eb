/*
 * Builds the Trash tile and keeps it in step with the monitor. The constructor lays out a heading,
 * a size line, a failure line and three kinds of control, then listens to the monitor's trash-size
 * and last-report signals. display() chooses which control shows from whether the size is known
 * and whether the confirmation step is armed. setConfirming() switches the step and carries
 * keyboard focus with it, and showFailure() fills the orange line from the monitor's last report.
 */
#include "ui/menubar/trash_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/fs.h"
#include "models/monitor/system_monitor.h"
#include "ui/components/elided_label.h"
#include "ui/gauges/mini_button_style.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_view.h"

namespace {

// Every small button of the tile gets the same look, a hand cursor and a fixed size, so a short
// label never stretches across the column.
QPushButton* miniButton(const QString& text, const QColor& color, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    MiniButtonStyle::apply(button, color);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}

} // namespace

TrashTile::TrashTile(SystemMonitor& monitor, QWidget* parent)
    : RoundedPanel(14, Palette::card(), Palette::cardStroke(), parent), monitor_(monitor) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);

    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    // The symbol takes its pixel size from this font, so the icon and the heading match.
    const QFont caption = [] { QFont f = Fonts::caption(); f.setWeight(QFont::DemiBold); return f; }();
    title->addWidget(new SymbolView(QStringLiteral("trash.fill"), MenuBarColors::pink(), caption.pixelSize(),
                                    QFont::DemiBold, this));
    title->addWidget(Labels::make(QStringLiteral("Corbeille"), caption, Palette::textDim(), this));
    title->addStretch(1);
    column->addLayout(title);

    text_ = Labels::make(QString(), Fonts::rounded(17, QFont::Bold), Qt::white, this);
    text_->setWordWrap(true);
    column->addWidget(text_);

    failure_ = new ElidedLabel(Fonts::caption(), SystemColor::orange(), Qt::ElideRight, this);
    column->addWidget(failure_);

    allow_ = miniButton(QStringLiteral("Autoriser…"), Palette::withOpacity(Qt::white, 0.22), this);
    // This only opens the system settings; the tile changes when the monitor next emits
    // trashSizeChanged.
    connect(allow_, &QPushButton::clicked, this, [] { FS::openFullDiskAccessSettings(); });
    column->addWidget(allow_, 0, Qt::AlignLeft);

    arm_ = miniButton(QStringLiteral("Vider…"), MenuBarColors::pink(), this);
    connect(arm_, &QPushButton::clicked, this, [this] { setConfirming(true); });
    column->addWidget(arm_, 0, Qt::AlignLeft);

    // Both confirmation buttons sit in one widget, so display() can show or hide the whole step
    // with a single call.
    confirmRow_ = new QWidget(this);
    auto* confirmRow = new QHBoxLayout(confirmRow_);
    confirmRow->setContentsMargins(0, 0, 0, 0);
    confirmRow->setSpacing(6);
    empty_ = miniButton(QStringLiteral("Vider"), MenuBarColors::red(), confirmRow_);
    connect(empty_, &QPushButton::clicked, this, [this] {
        // The step closes right after the request; the new size comes back through
        // trashSizeChanged.
        monitor_.emptyTrash();
        setConfirming(false);
    });
    confirmRow->addWidget(empty_);
    cancel_ = miniButton(QStringLiteral("Annuler"), Palette::withOpacity(Qt::white, 0.25), confirmRow_);
    connect(cancel_, &QPushButton::clicked, this, [this] { setConfirming(false); });
    confirmRow->addWidget(cancel_);
    // The row is as tall as its buttons: their rings show over the tile.
    for (QWidget* button : {empty_, cancel_}) FocusRing::drawOver(button, this);
    column->addWidget(confirmRow_, 0, Qt::AlignLeft);
    column->addStretch(1);

    // The content is at least 92 points high, inside the 12-point padding.
    setMinimumHeight(92 + 24);
    // These run once here because the connections below only report later changes.
    display();
    connect(&monitor_, &SystemMonitor::trashSizeChanged, this, &TrashTile::display);
    connect(&monitor_, &SystemMonitor::lastTrashReportChanged, this, &TrashTile::showFailure);
    showFailure();
}

void TrashTile::setConfirming(bool confirm) {
    // The keyboard's place follows the step. Left to Qt, the focus of a hidden "Vider…" would pass
    // to the next button, the final "Vider", and Space, Space would empty the Trash for good: it
    // goes to "Annuler" instead, the safe choice, and back to "Vider…" when the step is over.
    const QWidget* focus = window()->focusWidget();
    // Focus counts as being on the step only on "Vider…" or inside the confirmation row; focus
    // anywhere else is left where it is.
    const bool stepFocused = focus && (focus == arm_ || confirmRow_->isAncestorOf(focus));
    confirm_ = confirm;
    // display() runs before the move, so isVisible() below reads the new layout. With the size
    // unknown and confirm true, the row stays hidden and the focus is not moved.
    display();
    QPushButton* next = confirm_ ? cancel_ : arm_;
    if (stepFocused && next->isVisible() && next->isEnabled()) next->setFocus(Qt::OtherFocusReason);
}

void TrashTile::display() {
    const std::optional<junk::TrashContents>& trash = monitor_.trash();
    const bool known = trash.has_value();
    text_->setText(MenuBarFigures::trashText(trash));
    // An unknown size is written at 12.5 points in the dim colour instead of 17 in white.
    text_->setFont(known ? Fonts::rounded(17, QFont::Bold) : Fonts::rounded(12.5, QFont::Bold));
    Labels::setColor(text_, known ? QColor(Qt::white) : Palette::textDim());

    // One control, the first that applies: access, confirmation, or the first step.
    allow_->setVisible(!known);
    confirmRow_->setVisible(known && confirm_);
    arm_->setVisible(known && !confirm_);
    // The && stops before trash-> when the size is unknown. An empty Trash leaves "Vider…" visible
    // but disabled.
    arm_->setEnabled(known && !trash->isEmpty());
}

void TrashTile::showFailure() {
    const std::optional<CleanReport>& report = monitor_.lastTrashReport();
    // No report, or a report without errors, clears and hides the line, so an older sentence or
    // tooltip never lingers.
    const bool failed = report && !report->errors.empty();
    failure_->setText(failed ? QString::fromStdString(report->failureSentence()) : QString());
    failure_->setDetails(failed ? QString::fromStdString(report->details()) : QString());
    failure_->setVisible(failed);
}

QString TrashTile::text() const { return text_->text(); }
