/*
 * Draws text with every ASCII digit in a cell as wide as the font's widest digit, so changing
 * numbers keep their width and columns of numbers line up. width and paint both split the text
 * into runs of digits and runs of other characters through forEachRun; other runs are measured and
 * drawn whole. TabularLabel shows such text right-aligned at a fixed size and repaints only when
 * the text changes.
 */
#include "ui/components/tabular_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {

// Only the ASCII digits share the cell measured on them.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// If '1' advances 5 and '0' advances 7, every digit then takes 7.
qreal digitWidth(const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (char d = '0'; d <= '9'; ++d) widest = qMax(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

// Calls `visit` with each run of `text` that is all digits or all other characters, in order, so the
// other characters keep their kerning.
template <typename Visit>
void forEachRun(const QString& text, Visit visit) {
    qsizetype start = 0;
    while (start < text.size()) {
        // For "12,5 Go" the runs are "12", ",", "5" and " Go".
        const bool digits = isDigit(text[start]);
        qsizetype end = start + 1;
        while (end < text.size() && isDigit(text[end]) == digits) ++end;
        visit(QStringView(text).mid(start, end - start), digits);
        start = end;
    }
}

} // namespace

namespace TabularText {

qreal width(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const qreal cell = digitWidth(metrics);
    qreal total = 0;
    forEachRun(text, [&](QStringView run, bool digits) {
        // A digit run counts one cell per digit, so "12,5" is three cells plus the width of ",".
        total += digits ? cell * run.size() : metrics.horizontalAdvance(run.toString());
    });
    return total;
}

void paint(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const qreal cell = digitWidth(metrics);
    const qreal total = width(painter.font(), text);
    qreal x = rect.left();
    // The text starts at the left edge unless AlignRight or AlignHCenter is given.
    if (alignment & Qt::AlignRight) x = rect.right() - total;
    else if (alignment & Qt::AlignHCenter) x = rect.center().x() - total / 2;
    // Places the baseline so the ascent-to-descent band is centred vertically in the rect.
    const qreal baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    forEachRun(text, [&](QStringView run, bool digits) {
        if (!digits) {
            const QString part = run.toString();
            painter.drawText(QPointF(x, baseline), part);
            x += metrics.horizontalAdvance(part);
            return;
        }
        // Each digit is centred in its cell.
        for (QChar d : run) {
            // A narrower digit moves right by half its missing width: a 5-pixel '1' in a 7-pixel
            // cell starts 1 pixel in.
            painter.drawText(QPointF(x + (cell - metrics.horizontalAdvance(d)) / 2, baseline), QString(d));
            x += cell;
        }
    });
}

} // namespace TabularText

TabularLabel::TabularLabel(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), color_(color) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TabularLabel::setText(const QString& text) {
    // The same text returns early, with no relayout or repaint.
    if (text == text_) return;
    text_ = text;
    // The widget paints its text itself, so the accessible name carries the text.
    setAccessibleName(text);
    updateGeometry();
    update();
}

QSize TabularLabel::sizeHint() const {
    return {qCeil(textWidth()), qCeil(QFontMetricsF(font()).height())};
}

void TabularLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(color_);
    TabularText::paint(painter, QRectF(rect()), Qt::AlignRight, text_);
}
