/*
 * Builds one category group: a header made once in buildHeader, and item rows built lazily by
 * rebuildContent when the disclosure first opens. setCategory refreshes the header every time but
 * touches the rows only when the item list differs. An open group rebuilds its rows at once; a
 * closed one drops them to be rebuilt on the next opening. Opening, switching and reveal clicks
 * leave as signals carrying the category id or the item path. The rows' reveal buttons are placed
 * in the tab order right after the switch.
 */
#include "ui/pages/cleanup/category_group.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/files/fmt.h"
#include "core/junk/freeable.h"
#include "ui/components/reason_lines.h"
#include "ui/components/tabular_text.h"
#include "ui/components/toggle_switch.h"
#include "ui/pages/cleanup/cleanup_texts.h"
#include "ui/pages/cleanup/disclosure_button.h"
#include "ui/pages/cleanup/item_row.h"
#include "ui/pages/cleanup/permanent_mark.h"
#include "ui/pages/cleanup/reveal_button.h"
#include "ui/pages/cleanup/tinted_symbol.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"
#include "ui/theme/tab_order.h"

namespace {
constexpr int kHeaderSpacing = 12;
constexpr int kHeaderMargin = 4;
constexpr int kListRowInset = 4;  // the list's own space above and below each row
constexpr int kDisclosureGap = 6;
constexpr int kIconWidth = 22;
constexpr qreal kIconSize = 15;
// Rows of an opened group start under the switch, past the chevron.
constexpr int kContentIndent = 16 + kDisclosureGap;

QLabel* secondaryLine(const QString& text, const QFont& font, const QString& name, QWidget* parent) {
    QLabel* label = Labels::make(text, font, SystemColor::secondaryLabel(), parent);
    label->setObjectName(name);
    return label;
}
}

CategoryGroup::CategoryGroup(const CleanCategory& category, QWidget* parent)
    : QWidget(parent), category_(category) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    header_ = buildHeader();
    column->addWidget(header_);
    applyHeader();
}

QWidget* CategoryGroup::buildHeader() {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    // 4 + 4 gives 8 points above and below the header.
    row->setContentsMargins(0, kHeaderMargin + kListRowInset, 0, kHeaderMargin + kListRowInset);
    row->setSpacing(kHeaderSpacing);

    disclosure_ = new DisclosureButton(header);
    disclosure_->setAccessibleName(QString::fromStdString(category_.title));
    connect(disclosure_, &DisclosureButton::toggled, this, [this](bool open) {
        // Only the first opening builds rows; later toggles just show or hide them.
        // expandedChanged is emitted on every toggle, including those from setExpanded.
        if (open && !content_) rebuildContent();
        if (content_) content_->setVisible(open);
        emit expandedChanged(category_.id, open);
    });
    row->addWidget(disclosure_, 0, Qt::AlignVCenter);
    // 6 − 12 = −6, so the chevron and the switch sit 6 points apart instead of the row's usual 12.
    row->addSpacing(kDisclosureGap - kHeaderSpacing);

    switch_ = new ToggleSwitch(header);
    switch_->setAccessibleName(QString::fromStdString(category_.title));
    connect(switch_, &ToggleSwitch::toggled, this, [this](bool on) { emit selectionToggled(category_.id, on); });
    row->addWidget(switch_, 0, Qt::AlignVCenter);

    auto* icon = new TintedSymbol(QString::fromStdString(category_.icon), kIconSize, header);
    icon->setFixedWidth(kIconWidth);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    title_ = Labels::make(QString::fromStdString(category_.title), Fonts::headline(), Qt::white, header);
    titleRow->addWidget(title_, 0, Qt::AlignVCenter);
    // Only permanent categories get the mark beside their title.
    if (category_.permanent) titleRow->addWidget(new PermanentMark(header), 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    texts->addLayout(titleRow);
    QLabel* detail = secondaryLine(QString::fromStdString(category_.detail), Fonts::caption(), "detail", header);
    detail->setWordWrap(true);
    texts->addWidget(detail);
    skipped_ = new ReasonLines(header);
    texts->addWidget(skipped_);
    row->addLayout(texts, 1);

    total_ = new TabularLabel(Fonts::headline(), Qt::white, header);
    row->addWidget(total_, 0, Qt::AlignVCenter);
    return header;
}

const std::vector<ElidedLabel*>& CategoryGroup::skippedLines() const { return skipped_->lines(); }

void CategoryGroup::applyHeader() {
    switch_->showState(category_.selected);
    // A category without items cannot be switched, yet its switch still shows the stored
    // selection.
    switch_->setEnabled(!category_.items.empty());
    // The total is computed from the items by junk::freeable, not read from a stored field.
    total_->setText(QString::fromStdString(Fmt::bytes(junk::freeable(category_.items))));
    skipped_->setLines(category_.skipped);
}

void CategoryGroup::setCategory(const CleanCategory& category) {
    // The items are compared before the assignment overwrites the old ones.
    const bool sameItems = category.items == category_.items;
    category_ = category;
    applyHeader();
    // The header is always refreshed; rows that were never built, or whose items are equal, are
    // left alone.
    if (sameItems || !content_) return;
    if (isExpanded()) rebuildContent();
    else dropContent();  // rebuilt from the new items when opened again
}

bool CategoryGroup::isExpanded() const { return disclosure_->isChecked(); }

void CategoryGroup::setExpanded(bool expanded) {
    // Going through the disclosure makes its toggled handler build the rows and emit
    // expandedChanged, as a click would.
    if (expanded != isExpanded()) disclosure_->setChecked(expanded);  // toggled builds and shows the rows
}

void CategoryGroup::mousePressEvent(QMouseEvent* event) {
    // The whole header opens and closes the group, as its chevron does; the switch keeps its clicks.
    if (event->button() == Qt::LeftButton && header_->geometry().contains(event->position().toPoint())) {
        disclosure_->click();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CategoryGroup::dropContent() {
    if (!content_) return;
    // The widget is hidden and leaves the layout now, so its space is freed at once; deleteLater
    // destroys it later, in the event loop.
    content_->hide();
    layout()->removeWidget(content_);
    content_->deleteLater();
    // A null content_ makes rows(), moreItemsText() and showsNothingToClean() report nothing.
    content_ = nullptr;
}

void CategoryGroup::rebuildContent() {
    dropContent();
    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(kContentIndent, 0, 0, 6);
    column->setSpacing(0);
    if (category_.items.empty())
        column->addWidget(secondaryLine(QStringLiteral("Rien à nettoyer"), Fonts::body(), "nothingToClean", content_));
    // At most CleanupTexts::shownItems rows are built. With N items and a cap of S < N, there are
    // S rows and a line counting the N − S others.
    const std::size_t shown = std::min(category_.items.size(), CleanupTexts::shownItems);
    for (std::size_t i = 0; i < shown; ++i) {
        auto* row = new ItemRow(category_.items[i], content_);
        connect(row, &ItemRow::revealRequested, this, &CategoryGroup::revealRequested);
        column->addWidget(row);
    }
    if (category_.items.size() > shown) {
        QLabel* more = secondaryLine(CleanupTexts::moreItems(category_.items.size() - shown), Fonts::caption(),
                                     "moreItems", content_);
        more->setContentsMargins(0, 4, 0, 0);
        column->addWidget(more);
    }
    // layout() is the column made in the constructor, so the content goes under the header.
    static_cast<QVBoxLayout*>(layout())->addWidget(content_);
    // Rows built while the group is closed stay hidden until it opens.
    content_->setVisible(isExpanded());
    // The rows' buttons are read under the header, before the next group's.
    std::vector<QWidget*> buttons;
    for (ItemRow* row : rows()) buttons.push_back(row->revealButton());
    TabOrder::placeAfter(switch_, buttons);
}

std::vector<QWidget*> CategoryGroup::tabStops() const {
    std::vector<QWidget*> stops {disclosure_, switch_};
    for (ItemRow* row : rows()) stops.push_back(row->revealButton());
    return stops;
}

QString CategoryGroup::title() const { return title_->text(); }
QString CategoryGroup::totalText() const { return total_->text(); }

std::vector<ItemRow*> CategoryGroup::rows() const {
    std::vector<ItemRow*> out;
    if (!content_) return out;
    // Only direct children are ItemRows, and they come in creation order, which is the items'
    // order.
    for (ItemRow* row : content_->findChildren<ItemRow*>(Qt::FindDirectChildrenOnly)) out.push_back(row);
    return out;
}

QString CategoryGroup::moreItemsText() const {
    // These look up the object names given in rebuildContent; a group never opened has no content
    // and reports an empty text or false.
    const QLabel* more = content_ ? content_->findChild<QLabel*>("moreItems") : nullptr;
    return more ? more->text() : QString();
}

bool CategoryGroup::showsNothingToClean() const {
    return content_ && content_->findChild<QLabel*>("nothingToClean") != nullptr;
}
