#pragma once
// The column titles of the large-files table: small dim titles on the page's own background,
// a faint line under them and between columns. Titles do not sort.
#include <QHeaderView>

class FileTableHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit FileTableHeader(QWidget* parent = nullptr);

    // Left and right inner space of every column, shared with the cells so titles and values line up.
    static constexpr int cellPadding = 8;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};
