/*
 * Draws one line of text a character at a time, giving every digit the advance of the font's
 * widest digit. The widest advance is measured once in the constructor, because the font never
 * changes afterwards. advance, textWidth, sizeHint and paintEvent all use that same width, so the
 * size the widget asks for matches what it draws.
 */
#include "ui/pages/performance/tabular_text.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

TabularText::TabularText(const QFont& font, const QColor& color, Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), font_(font), color_(color), alignment_(alignment), digitWidth_(0) {
    setAttribute(Qt::WA_TranslucentBackground);
    const QFontMetricsF metrics(font_);
    // Checks the ten characters '0' to '9' and keeps the largest advance.
    for (QChar digit = '0'; digit <= '9'; digit = QChar(digit.unicode() + 1))
        digitWidth_ = std::max(digitWidth_, metrics.horizontalAdvance(digit));
}

void TabularText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The size hint depends on the text's width, so the layout is told before the repaint.
    updateGeometry();
    update();
}

qreal TabularText::advance(QChar character) const {
    return character.isDigit() ? digitWidth_ : QFontMetricsF(font_).horizontalAdvance(character);
}

qreal TabularText::textWidth() const {
    qreal width = 0;
    for (QChar character : text_) width += advance(character);
    return width;
}

QSize TabularText::sizeHint() const {
    return {int(std::ceil(textWidth())), int(std::ceil(QFontMetricsF(font_).height()))};
}

void TabularText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(color_);
    const QFontMetricsF metrics(font_);
    // Right alignment starts at the widget's width minus the text width; any other alignment draws
    // from 0.
    qreal x = alignment_.testFlag(Qt::AlignRight) ? width() - textWidth() : 0;
    // Places the baseline so the font's line height is centred vertically.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    for (QChar character : text_) {
        const qreal slot = advance(character);
        // A digit sits in the middle of its slot.
        const qreal inset = (slot - metrics.horizontalAdvance(character)) / 2;
        painter.drawText(QPointF(x + inset, baseline), QString(character));
        x += slot;
    }
}
