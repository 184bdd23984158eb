/*
 * Lays out one cleanable item as a horizontal row: a name elided in the middle that takes the
 * spare width, its formatted size, then a reveal button. The row keeps the item's path and
 * re-emits the button's clicks as revealRequested with that path.
 */
#include "ui/pages/cleanup/item_row.h"

#include <QHBoxLayout>

#include "core/files/fmt.h"
#include "ui/components/elided_label.h"
#include "ui/components/tabular_text.h"
#include "ui/pages/cleanup/cleanup_texts.h"
#include "ui/pages/cleanup/reveal_button.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

ItemRow::ItemRow(const CleanItem& item, QWidget* parent) : QWidget(parent), path_(item.url) {
    // A fixed vertical policy keeps every row at its content height plus 3 px above and below.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 3, 0, 3);
    row->setSpacing(8);
    name_ = new ElidedLabel(Fonts::body(), Qt::white, Qt::ElideMiddle, this);
    name_->setText(CleanupTexts::itemName(item.url));
    size_ = new TabularLabel(Fonts::body(), SystemColor::secondaryLabel(), this);
    size_->setText(QString::fromStdString(Fmt::bytes(item.size)));
    reveal_ = new RevealButton(this);
    // Only the name has stretch 1, so the size and the button keep their widths and sit at the
    // right end.
    row->addWidget(name_, 1, Qt::AlignVCenter);
    row->addWidget(size_, 0, Qt::AlignVCenter);
    row->addWidget(reveal_, 0, Qt::AlignVCenter);
    connect(reveal_, &RevealButton::clicked, this, [this] { emit revealRequested(path_); });
}

QString ItemRow::name() const { return name_->text(); }
QString ItemRow::sizeText() const { return size_->text(); }
