#pragma once
// Draws one cell of the large-files table: the file's icon and name shortened in the middle,
// its folder shortened at the head, its date, and its size with digits of equal width.
#include <QStyledItemDelegate>

class FileCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 24;
    static constexpr int iconSide = 18;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Names are cut in the middle, folders at the head; the rest need not be cut.
    static Qt::TextElideMode elision(int column);
};
