/*
 * Builds an orange rounded notice with a hand symbol, a fixed sentence and a second line for the
 * reason of the refusal. It starts hidden, and setRefusal both fills in the reason and decides
 * whether the notice shows, so callers pass it the optional refusal each time it may change.
 */
#include "ui/components/foreign_home_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/components/elided_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/rounded_panel.h"
#include "ui/theme/symbol_view.h"

ForeignHomeBanner::ForeignHomeBanner(QWidget* parent)
    : QWidget(parent),
      text_(QStringLiteral("Rien n'est proposé à la suppression : ce dossier personnel n'est pas le vôtre.")) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* outer = new QHBoxLayout(this);
    // A top margin only, none below.
    outer->setContentsMargins(28, 12, 28, 0);
    const QColor orange = SystemColor::orange();
    auto* panel = new RoundedPanel(12, Palette::withOpacity(orange, 0.15), Palette::withOpacity(orange, 0.3), this);
    outer->addWidget(panel);

    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(new SymbolView("hand.raised", orange, 13, QFont::Normal, panel), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* label = Labels::make(text_, Fonts::callout(), Qt::white, panel);
    label->setWordWrap(true);
    texts->addWidget(label);
    // A long path is shortened in its middle, so the reason at the end stays in sight.
    reason_ = new ElidedLabel(Fonts::caption(), SystemColor::secondaryLabel(), Qt::ElideMiddle, panel);
    texts->addWidget(reason_);
    row->addLayout(texts, 1);
    // Hidden until setRefusal gets a reason, so a home folder that belongs to the user shows
    // nothing.
    setVisible(false);
}

void ForeignHomeBanner::setRefusal(const std::optional<std::string>& refusal) {
    // Without a refusal the reason is cleared too, so reason() reads empty while the notice is
    // hidden.
    reason_->setText(refusal ? QString::fromStdString(*refusal) : QString());
    setVisible(refusal.has_value());
}

QString ForeignHomeBanner::text() const { return text_; }
QString ForeignHomeBanner::reason() const { return reason_->text(); }
