/*
 * A single leftover shown as a row. Its only identity is the URL; the shown path is computed once
 * from that URL and the home folder, then used both as the label text and as the switch's
 * accessible name. The parts that change (the switch state and the size) go through showState. The
 * constructor calls showState, and LeftoverList calls it again when the same leftover comes back
 * with a newer state. Clicks on the switch and on the reveal button are re-emitted with url_, so
 * listeners never have to map widgets back to leftovers.
 */
#include "ui/pages/uninstaller/leftover_row.h"

#include <QHBoxLayout>

#include "core/files/display_path.h"
#include "core/files/fmt.h"
#include "ui/components/elided_label.h"
#include "ui/components/tabular_text.h"
#include "ui/components/toggle_switch.h"
#include "ui/pages/uninstaller/symbol_button.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace UninstallerPage {

LeftoverRow::LeftoverRow(const Leftover& leftover, const std::string& home, QWidget* parent)
    : QWidget(parent), url_(leftover.url) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(8);

    const QString shownPath = QString::fromStdString(Fmt::shownPath(leftover.url, home));
    switch_ = new ToggleSwitch(this);
    switch_->setAccessibleName(shownPath);
    path_ = new ElidedLabel(Fonts::body(), Qt::white, Qt::ElideMiddle, this);
    path_->setText(shownPath);
    size_ = new TabularLabel(Fonts::body(), SystemColor::secondaryLabel(), this);
    reveal_ = new SymbolButton(QStringLiteral("magnifyingglass"), QStringLiteral("Afficher dans le Finder"), this);

    row->addWidget(switch_, 0, Qt::AlignVCenter);
    row->addWidget(path_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(size_, 0, Qt::AlignVCenter);
    row->addWidget(reveal_, 0, Qt::AlignVCenter);

    // The switch's new value goes out with the URL; the row keeps no selection state of its own.
    connect(switch_, &ToggleSwitch::clicked, this, [this](bool on) { emit selectionChanged(url_, on); });
    connect(reveal_, &SymbolButton::clicked, this, [this] { emit revealRequested(url_); });
    showState(leftover);
}

// Only the switch and the size change here; the path stays as it was, because a row is reused only
// for the same URL.
void LeftoverRow::showState(const Leftover& leftover) {
    switch_->showState(leftover.selected);
    size_->setText(QString::fromStdString(Fmt::bytes(leftover.size)));
}

} // namespace UninstallerPage
