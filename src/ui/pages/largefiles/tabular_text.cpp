/*
 * Measures and draws one line of text in which every digit takes the advance of the font's widest
 * digit, while other characters keep their own advance. width() sums these advances. paint()
 * places the line by that width, then draws character by character so each digit can be centred in
 * its widened cell.
 */
#include "ui/pages/largefiles/tabular_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

qreal digitWidth(const QFontMetricsF& metrics) {
    qreal widest = 0;
    // Scans '0' to '9' once per call, so both width() and paint() recompute it for each text.
    for (char d = '0'; d <= '9'; ++d) widest = qMax(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

qreal advance(const QFontMetricsF& metrics, qreal digit, QChar c) {
    return c.isDigit() ? digit : metrics.horizontalAdvance(c);
}

} // namespace

qreal TabularText::width(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const qreal digit = digitWidth(metrics);
    qreal total = 0;
    for (QChar c : text) total += advance(metrics, digit, c);
    return total;
}

void TabularText::paint(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QFont& font,
                        const QString& text) {
    const QFontMetricsF metrics(font);
    const qreal digit = digitWidth(metrics);
    const qreal total = width(font, text);
    qreal x = rect.left();
    // Left alignment is the fallback when neither right nor horizontal centre is set.
    if (alignment & Qt::AlignRight) x = rect.right() - total;
    else if (alignment & Qt::AlignHCenter) x = rect.center().x() - total / 2;
    // Centres the ascent-to-descent box on the rect's middle: with centre y 20, ascent 12 and
    // descent 3, the baseline is 24.5.
    const qreal baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;

    // Saving first keeps the caller's font and clip untouched after the restore below.
    painter.save();
    painter.setFont(font);
    // Intersects with any existing clip, so text wider than `rect` is cut at its edges rather than
    // spilling over.
    painter.setClipRect(rect, Qt::IntersectClip);
    for (QChar c : text) {
        const qreal w = advance(metrics, digit, c);
        // Each digit is centred in its cell; other characters keep their own advance.
        const qreal offset = c.isDigit() ? (w - metrics.horizontalAdvance(c)) / 2 : 0;
        painter.drawText(QPointF(x + offset, baseline), QString(c));
        x += w;
    }
    painter.restore();
}
