#pragma once
// Draws the group list: each group as a card under its caption, one row per file holding a
// checkbox, the file's icon, its name over its folder, the "ORIGINAL" mark on the kept copy,
// its date and a button that shows it in the file manager. Clicks on the box and the button
// are reported; the page decides what they do.
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>
#include <optional>

class DuplicateRows;

class DuplicateRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int fileRowHeight = 44;
    static constexpr int captionRowHeight = 34;
    static constexpr int firstCaptionRowHeight = 24;
    static constexpr int cardRadius = 10;
    static constexpr int cardPadding = 12;

    // Where the parts of a file row lie within the row's rectangle.
    struct FileRowLayout {
        QRect checkbox;
        QRect icon;
        QRect name;
        QRect folder;
        QRect original;  // empty when the row is not the kept copy
        QRect date;
        QRect reveal;
    };

    explicit DuplicateRowDelegate(DuplicateRows& rows, QObject* parent = nullptr);

    FileRowLayout layout(const QRect& row, int index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // Where the pointer is over the list's viewport, if it is: the button under it lights up.
    void setPointer(std::optional<QPoint> point) { pointer_ = point; }

signals:
    void toggleRequested(int row);
    void revealRequested(int row);

private:
    enum class Part { none, checkbox, reveal };
    Part partAt(const QRect& row, int index, const QPoint& point) const;
    void paintCaption(QPainter& p, const QStyleOptionViewItem& option, int index) const;
    void paintFile(QPainter& p, const QStyleOptionViewItem& option, int index) const;
    void paintCheckbox(QPainter& p, const QRect& box, bool checked, const QColor& tint) const;

    DuplicateRows& rows_;
    QPersistentModelIndex pressedIndex_;
    Part pressedPart_ = Part::none;
    std::optional<QPoint> pointer_;
};
