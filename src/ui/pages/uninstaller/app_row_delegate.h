#pragma once
// Draws one row of the application list: icon, name over version, and the size at the right, on
// a rounded highlight in the module's colour when selected.
#include <QStyledItemDelegate>

namespace UninstallerPage {

class AppRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int rowHeight = 40;
    static constexpr int iconSide = 28;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace UninstallerPage
