/*
 * The constructor measures the widest digit of the given font once. advance() gives each digit
 * that width and every other character its own advance, and textWidth() sums these advances. Both
 * sizeHint and paintEvent rely on that sum, so the space asked for matches what is drawn.
 * Characters are drawn one at a time, each centred in its own cell.
 */
#include "ui/pages/uninstaller/tabular_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace UninstallerPage {

TabularLabel::TabularLabel(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setFont(font);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    const QFontMetricsF metrics(font);
    // All ten digits '0' to '9' are measured, so digitWidth_ ends as the largest of their
    // advances.
    for (char digit = '0'; digit <= '9'; ++digit)
        digitWidth_ = qMax(digitWidth_, metrics.horizontalAdvance(QChar(digit)));
}

void TabularLabel::setText(const QString& text) {
    // An unchanged text returns early, so repeated updates with the same size cause no relayout.
    if (text == text_) return;
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

qreal TabularLabel::advance(QChar character) const {
    return character.isDigit() ? digitWidth_ : QFontMetricsF(font()).horizontalAdvance(character);
}

qreal TabularLabel::textWidth() const {
    qreal width = 0;
    for (QChar character : text_) width += advance(character);
    return width;
}

QSize TabularLabel::sizeHint() const {
    return {qCeil(textWidth()), qCeil(QFontMetricsF(font()).height())};
}

void TabularLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(color_);
    const QFontMetricsF metrics(font());
    // Centres the line box vertically: for height 20, line height 16 and ascent 12, the baseline
    // falls at 2 + 12 = 14.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    // Right-aligned: the last digits of a column of figures sit under one another.
    qreal x = width() - textWidth();
    for (QChar character : text_) {
        const qreal cell = advance(character);
        const qreal glyph = metrics.horizontalAdvance(character);
        // A narrow digit is centred in its cell: a cell of 8 and a glyph of 6 draw it 1 px in.
        painter.drawText(QPointF(x + (cell - glyph) / 2, baseline), QString(character));
        x += cell;
    }
}

} // namespace UninstallerPage
