/*
 * Draws a line of text in which each digit takes one cell, the advance of the widest of '0'–'9' in
 * the widget's font, while other characters keep their own advances. textWidth and paintEvent walk
 * the text with the same forEachRun, so the measured width behind the size hint matches what is
 * painted. setText relayouts only on a real change.
 */
#include "ui/pages/cleanup/mono_digits_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Splits `text` into runs that are all digits or all other characters, in order.
template <typename Visit>
void forEachRun(const QString& text, Visit visit) {
    // For "1,2 Go" the runs are "1" (digits), ",", "2" (digits) and " Go"; empty text gives no
    // runs.
    qsizetype start = 0;
    while (start < text.size()) {
        const bool digits = isDigit(text[start]);
        qsizetype end = start + 1;
        while (end < text.size() && isDigit(text[end]) == digits) ++end;
        visit(QStringView(text).mid(start, end - start), digits);
        start = end;
    }
}
}

MonoDigitsLabel::MonoDigitsLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void MonoDigitsLabel::setText(const QString& text) {
    // Equal text skips a needless relayout and repaint.
    if (text == text_) return;
    text_ = text;
    // The size hint depends on the text width, so the layout is told before the repaint.
    updateGeometry();
    update();
}

qreal MonoDigitsLabel::digitWidth() const {
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    // Measured from the current font at each call, so a font change needs no reset.
    for (char d = '0'; d <= '9'; ++d) widest = qMax(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

qreal MonoDigitsLabel::textWidth() const {
    const QFontMetricsF metrics(font());
    const qreal cell = digitWidth();
    qreal width = 0;
    forEachRun(text_, [&](QStringView run, bool digits) {
        // With a 7.2 px cell, "120" counts 21.6 px whatever its glyphs' own widths.
        width += digits ? cell * run.size() : metrics.horizontalAdvance(run.toString());
    });
    return width;
}

QSize MonoDigitsLabel::sizeHint() const {
    return {qCeil(textWidth()), qCeil(QFontMetricsF(font()).height())};
}

void MonoDigitsLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color_);
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    const qreal cell = digitWidth();
    // Right-aligned and centred vertically, as sizes sit at the end of their rows.
    qreal x = width() - textWidth();
    // The baseline centres the font's line height in the widget: a 22 px widget and a 16 px line
    // put the line's top at 3.
    const qreal baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    forEachRun(text_, [&](QStringView run, bool digits) {
        if (!digits) {
            const QString part = run.toString();
            painter.drawText(QPointF(x, baseline), part);
            x += metrics.horizontalAdvance(part);
            return;
        }
        for (QChar d : run) {
            const qreal own = metrics.horizontalAdvance(d);
            // Each digit is centred in its cell: a 6 px '1' in a 7.2 px cell starts 0.6 px in.
            painter.drawText(QPointF(x + (cell - own) / 2, baseline), QString(d));
            x += cell;
        }
    });
}
