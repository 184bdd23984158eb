/*
 * Lays out a rounded card as a row: a 30-point icon badge, then a caption over a value, then a
 * stretch. After construction only the value changes, through setValue.
 */
#include "ui/pages/smartscan/stat_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/fonts.h"
#include "ui/theme/icon_badge.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

StatChip::StatChip(const QString& icon, const QString& title, const QString& value, const QColor& color,
                   QWidget* parent)
    : RoundedPanel(14, Palette::card(), Palette::cardStroke(), parent) {
    // At least 180 wide, with a fixed height; the Minimum policy lets a longer value widen the
    // chip instead of cutting it.
    setMinimumWidth(180);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(10);
    row->addWidget(new IconBadge(icon, color, 30, this), 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    title_ = Labels::make(title, Fonts::caption(), Palette::textDim(), this);
    QFont valueFont = Fonts::system(13.5, QFont::DemiBold);
    value_ = Labels::make(value, valueFont, Qt::white, this);
    // The value stays on one line, so a long value widens the chip rather than adding a line.
    value_->setWordWrap(false);
    column->addWidget(title_);
    column->addWidget(value_);
    row->addLayout(column);
    row->addStretch(1);
}

QString StatChip::title() const { return title_->text(); }
QString StatChip::value() const { return value_->text(); }
void StatChip::setValue(const QString& value) { value_->setText(value); }
