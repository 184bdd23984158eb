/*
 * Builds an orange notice with a lock symbol, a sentence and two buttons: one opens the system's
 * settings page, the other calls recheck. hasAccess_ holds the last reading of the probe. apply
 * shows the notice only while that reading is false, and recheck emits accessChanged only when a
 * new reading differs, so pages react once per change.
 */
#include "ui/components/full_disk_access_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/files/fs.h"
#include "ui/theme/fonts.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/rounded_panel.h"
#include "ui/theme/symbol_view.h"

FullDiskAccessBanner::FullDiskAccessBanner(bool hasAccess, QWidget* parent)
    : QWidget(parent), hasAccess_(hasAccess),
      text_(QStringLiteral("Pour tout analyser, autorisez « Accès complet au disque » pour ") +
            QStringLiteral("Tessora") + QStringLiteral(".")) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(28, 0, 28, 0);
    const QColor orange = SystemColor::orange();
    auto* panel = new RoundedPanel(12, Palette::withOpacity(orange, 0.15), Palette::withOpacity(orange, 0.3), this);
    outer->addWidget(panel);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(new SymbolView("lock.shield", orange, 13, QFont::Normal, panel), 0, Qt::AlignVCenter);
    QLabel* label = Labels::make(text_, Fonts::callout(), Qt::white, panel);
    label->setWordWrap(true);
    row->addWidget(label, 1, Qt::AlignVCenter);

    openSettings_ = new QPushButton(QStringLiteral("Ouvrir les Réglages"), panel);
    GlowButtonStyle::apply(openSettings_, orange);
    recheck_ = new QPushButton(QStringLiteral("Revérifier"), panel);
    GhostButtonStyle::apply(recheck_);
    row->addWidget(openSettings_, 0, Qt::AlignVCenter);
    row->addWidget(recheck_, 0, Qt::AlignVCenter);

    connect(openSettings_, &QPushButton::clicked, this, [] { FS::openFullDiskAccessSettings(); });
    connect(recheck_, &QPushButton::clicked, this, &FullDiskAccessBanner::recheck);
    // Run once here, so a banner made with access already granted starts hidden.
    apply();
}

QString FullDiskAccessBanner::text() const { return text_; }

void FullDiskAccessBanner::recheck() {
    const bool granted = FS::hasFullDiskAccess();
    // An unchanged reading returns early with no relayout and no signal, so pressing the button
    // again while access is still denied changes nothing.
    if (granted == hasAccess_) return;
    hasAccess_ = granted;
    apply();
    emit accessChanged(hasAccess_);
}

void FullDiskAccessBanner::apply() { setVisible(!hasAccess_); }
