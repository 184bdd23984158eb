/*
 * Paints each cell of the large-files table over the row band that FileTable::drawRow has already
 * filled, so paint draws only the icon and the text. Text colour depends on the column and on
 * whether the row is selected. Name, Folder and Modified text is cut to the cell width using the
 * mode from elision, while Size text goes through TabularText. sizeHint keeps the style's width
 * but gives every row the fixed rowHeight.
 */
#include "ui/pages/largefiles/file_cell_delegate.h"

#include <QPainter>

#include "ui/components/tabular_text.h"
#include "ui/pages/largefiles/file_table_header.h"
#include "ui/pages/largefiles/file_table_model.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace {
constexpr int iconGap = 6;
}

Qt::TextElideMode FileCellDelegate::elision(int column) {
    switch (column) {
    case FileTableModel::Name: return Qt::ElideMiddle;
    case FileTableModel::Folder: return Qt::ElideLeft;
    default: return Qt::ElideRight;
    }
}

// Only the height is replaced, so every row is rowHeight tall whatever the font, which fits the
// uniform row heights FileTable asks for.
QSize FileCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight};
}

void FileCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int column = index.column();
    const bool selected = option.state & QStyle::State_Selected;
    // Folder and Modified are drawn in the dimmer secondary colour; on a selected row they turn
    // light instead, so they stay readable on the accent band.
    const bool secondary = column == FileTableModel::Folder || column == FileTableModel::Modified;
    const QColor ink = secondary ? (selected ? Palette::withOpacity(Qt::white, 0.8) : SystemColor::secondaryLabel())
                                 : Palette::withOpacity(Qt::white, 0.92);
    const QFont font = Fonts::body();
    // The inset matches FileTableHeader::cellPadding on both sides, so values start and end under
    // their column titles.
    QRect box = option.rect.adjusted(FileTableHeader::cellPadding, 0, -FileTableHeader::cellPadding, 0);

    painter->save();
    // Clipping to the cell keeps the icon and any overlong text out of the neighbouring cells.
    painter->setClipRect(option.rect);
    if (column == FileTableModel::Name) {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        // Centred one pixel low: with rowHeight 24 and iconSide 18, a row at top 0 has center y
        // 11, so the icon's top is 11 - 9 + 1 = 3, leaving 3 pixels above and 3 below.
        const QRect iconBox(box.left(), box.center().y() - iconSide / 2 + 1, iconSide, iconSide);
        icon.paint(painter, iconBox);
        // right() is inclusive, hence the +1: the name starts exactly iconGap pixels after the
        // icon's last column.
        box.setLeft(iconBox.right() + 1 + iconGap);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
    painter->setPen(ink);
    painter->setFont(font);
    if (column == FileTableModel::Size) {
        TabularText::paint(*painter, box, align, text);
    } else {
        // Elides against the box width, which for Name has already lost the icon and gap.
        const QString shown = QFontMetrics(font).elidedText(text, elision(column), box.width());
        painter->drawText(box, int(align | Qt::TextSingleLine), shown);
    }
    painter->restore();
}
