/*
 * Draws the table's column titles without a background of their own. paintEvent draws a rule along
 * the bottom, then lets QHeaderView call paintSection for each column. paintSection writes the
 * model's title with the model's alignment and adds a short divider after each column but the
 * last. Sections cannot be clicked or moved, and the height is fixed at headerHeight.
 */
#include "ui/pages/largefiles/file_table_header.h"

#include <QPainter>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"

namespace {
constexpr int headerHeight = 28;

QFont titleFont() { return Fonts::system(11, QFont::DemiBold); }
}

FileTableHeader::FileTableHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setSortIndicatorShown(false);
    setHighlightSections(false);
    setFont(titleFont());
    setFixedHeight(headerHeight);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

// Reports the same height that is fixed in the constructor, so layouts reserve exactly that.
QSize FileTableHeader::sizeHint() const { return {QHeaderView::sizeHint().width(), headerHeight}; }

void FileTableHeader::paintEvent(QPaintEvent* event) {
    // Sections only: no background of its own, so the module backdrop shows through.
    QPainter painter(viewport());
    painter.setPen(Palette::withOpacity(Qt::white, 0.1));
    // At height() - 0.5 the one-pixel line falls on the last pixel row without blurring.
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    // This painter is ended before the base class paints, because a paint device takes only one
    // active painter at a time.
    painter.end();
    QHeaderView::paintEvent(event);
}

void FileTableHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    // The title box loses one pixel at the bottom so text never touches the rule.
    const QRect text = rect.adjusted(cellPadding, 0, -cellPadding, -1);
    const auto align = Qt::Alignment(model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole).toInt());
    painter->setFont(titleFont());
    painter->setPen(Palette::textDim());
    painter->drawText(text, align | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(model()->headerData(logicalIndex, orientation()).toString(),
                                                        Qt::ElideRight, text.width()));
    // Visual index is compared so the last column on screen gets no divider: with four columns,
    // lines follow visual columns 0, 1 and 2.
    if (visualIndex(logicalIndex) < count() - 1) {
        painter->setPen(Palette::withOpacity(Qt::white, 0.1));
        const qreal x = rect.right() + 0.5;
        // The divider stops 7 pixels short of the top and bottom of the section.
        painter->drawLine(QPointF(x, rect.top() + 7), QPointF(x, rect.bottom() - 7));
    }
    painter->restore();
}
