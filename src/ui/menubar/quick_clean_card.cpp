/*
 * Shows the quick clean as a card: a badge, a title, an elided status line and, in turn, either a
 * spinner or a "Nettoyer" button. The button calls SystemMonitor::quickClean directly; the card
 * changes only through display(), which runs once at construction and again on each of three
 * monitor signals. display() takes its text, failure flag and reasons from
 * MenuBarFigures::quickCleanStatus, so the order of its cases lives there.
 */
#include "ui/menubar/quick_clean_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QVBoxLayout>

#include "models/monitor/system_monitor.h"
#include "ui/components/activity_spinner.h"
#include "ui/components/elided_label.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/theme/fonts.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/icon_badge.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

namespace {

// Green at 0.2 on the left fading into the card colour on the right, across the whole card.
QBrush tint() {
    // In object mode the points 0 and 1 are fractions of the card's own box, so the fade spans the
    // full width whatever size the card is given.
    QLinearGradient gradient(0, 0, 1, 0);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, Palette::withOpacity(MenuBarColors::green(), 0.2));
    gradient.setColorAt(1, Palette::card());
    return gradient;
}

} // namespace

QuickCleanCard::QuickCleanCard(SystemMonitor& monitor, QWidget* parent)
    : RoundedPanel(14, tint(), Palette::withOpacity(MenuBarColors::green(), 0.3), parent), monitor_(monitor) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(new IconBadge(QStringLiteral("sparkles"), MenuBarColors::green(), 36, this), 0, Qt::AlignVCenter);

    auto* words = new QVBoxLayout;
    words->setSpacing(2);
    words->addWidget(Labels::make(QStringLiteral("Nettoyage express"), Fonts::system(13.5, QFont::DemiBold), Qt::white, this));
    // The card is as wide as the panel: a line longer than its room ends in an ellipsis.
    status_ = new ElidedLabel(Fonts::caption(), Palette::textDim(), Qt::ElideRight, this);
    words->addWidget(status_);
    row->addLayout(words, 1);  // and the room left over, in place of a spacer

    spinner_ = new ActivitySpinner(ActivitySpinner::Size::small, this);
    row->addWidget(spinner_, 0, Qt::AlignVCenter);
    clean_ = new QPushButton(QStringLiteral("Nettoyer"), this);
    GlowButtonStyle::apply(clean_, MenuBarColors::green());
    clean_->setCursor(Qt::PointingHandCursor);
    // The click only starts the clean; the spinner appears once the monitor signals
    // quickCleaningChanged.
    connect(clean_, &QPushButton::clicked, &monitor_, &SystemMonitor::quickClean);
    row->addWidget(clean_, 0, Qt::AlignVCenter);

    display();
    for (auto changed : {&SystemMonitor::quickCleaningChanged, &SystemMonitor::lastQuickReportChanged,
                         &SystemMonitor::junkSizeChanged})
        connect(&monitor_, changed, this, &QuickCleanCard::display);
}

void QuickCleanCard::display() {
    const bool cleaning = monitor_.quickCleaning();
    const std::optional<std::int64_t> junk = monitor_.junkSize();
    const MenuBarFigures::QuickCleanStatus status =
        MenuBarFigures::quickCleanStatus(cleaning, monitor_.lastQuickReport(), junk);
    status_->setText(status.text);
    status_->setColor(status.failed ? SystemColor::orange() : Palette::textDim());
    // For a clean that did not fail, reasons is empty, so no earlier failure's details remain.
    status_->setDetails(status.reasons);
    spinner_->setVisible(cleaning);
    clean_->setVisible(!cleaning);
    // Disabled while nothing has been measured yet (no value) or the junk measures 0 bytes; during
    // a clean the button is hidden anyway.
    clean_->setEnabled(junk.has_value() && *junk != 0);
}

QString QuickCleanCard::status() const { return status_->text(); }
