/*
 * Lays the header out as one horizontal row: the 54-pixel module badge, a column with the title
 * over the subtitle, a stretch, then a trailing row that pages fill through addTrailing or
 * trailingLayout. The text column and the trailing row are centred vertically against the badge.
 * The stretch pins the trailing controls to the right edge, however short the texts are.
 */
#include "ui/components/page_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/components/elided_label.h"
#include "ui/theme/fonts.h"
#include "ui/theme/icon_badge.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

PageHeader::PageHeader(const QString& title, const QString& subtitle, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(28, 44, 28, 18);
    row->setSpacing(16);

    badge_ = IconBadge::forModule(54, this);
    row->addWidget(badge_, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    title_ = Labels::make(title, Fonts::rounded(26, QFont::Bold), Qt::white, this);
    // A narrow window shortens the subtitle (whole text in its tooltip) rather than cutting it off.
    subtitle_ = new ElidedLabel(Fonts::system(13.5), Palette::textDim(), Qt::ElideRight, this);
    subtitle_->setText(subtitle);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    row->addLayout(texts);
    row->setAlignment(texts, Qt::AlignVCenter);

    // Takes all the spare width, so the text column keeps its natural width next to the badge and
    // the trailing controls end up at the right.
    row->addStretch(1);

    // Kept as a member so controls can be added after construction; each one goes after those
    // already added.
    trailing_ = new QHBoxLayout;
    trailing_->setSpacing(8);
    row->addLayout(trailing_);
    row->setAlignment(trailing_, Qt::AlignVCenter);
}

void PageHeader::addTrailing(QWidget* widget) { trailing_->addWidget(widget, 0, Qt::AlignVCenter); }

QString PageHeader::title() const { return title_->text(); }
QString PageHeader::subtitle() const { return subtitle_->text(); }
void PageHeader::setSubtitle(const QString& subtitle) { subtitle_->setText(subtitle); }
