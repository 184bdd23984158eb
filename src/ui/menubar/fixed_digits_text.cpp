/*
 * Measures and draws text one character at a time. Each character that QChar::isDigit accepts
 * takes the widest advance among '0' to '9'; every other character keeps its own advance. width
 * and draw use the same advances, so a label sized by width holds exactly what it draws.
 * FixedDigitsLabel keeps a font, a colour and a text, and draws them right-aligned and vertically
 * centred.
 */
#include "ui/menubar/fixed_digits_text.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

qreal digitWidth(const QFontMetricsF& metrics) {
    qreal widest = 0;
    // Only '0' to '9' are measured. Digits of other scripts also pass isDigit and get this same
    // width.
    for (char16_t c = u'0'; c <= u'9'; ++c) widest = qMax(widest, metrics.horizontalAdvance(QChar(c)));
    return widest;
}

qreal advance(const QFontMetricsF& metrics, qreal digit, QChar c) {
    return c.isDigit() ? digit : metrics.horizontalAdvance(c);
}

} // namespace

namespace FixedDigits {

qreal width(const QFont& font, const QString& text) {
    const QFontMetricsF metrics(font);
    const qreal digit = digitWidth(metrics);
    qreal total = 0;
    for (QChar c : text) total += advance(metrics, digit, c);
    return total;
}

void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const qreal digit = digitWidth(metrics);
    const qreal total = width(painter.font(), text);
    qreal x = rect.left();
    // Right alignment ends the run at the rect's right edge. Without any horizontal flag the run
    // starts at the left edge.
    if (alignment & Qt::AlignRight) x = rect.right() - total;
    else if (alignment & Qt::AlignHCenter) x = rect.center().x() - total / 2;
    // Only the vertical flags reach drawText. Horizontally each glyph is centred in its own cell,
    // so a narrow "1" sits in the middle of a widest-digit slot.
    const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
    for (QChar c : text) {
        const qreal w = advance(metrics, digit, c);
        // Each character is drawn on its own, so no kerning or shaping applies between neighbours.
        painter.drawText(QRectF(x, rect.top(), w, rect.height()), Qt::AlignHCenter | vertical, QString(c));
        x += w;
    }
}

} // namespace FixedDigits

FixedDigitsLabel::FixedDigitsLabel(const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), font_(font), color_(color) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void FixedDigitsLabel::setText(const QString& text) {
    // An unchanged text causes no relayout and no repaint.
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

QSize FixedDigitsLabel::sizeHint() const {
    // Rounded up so the last glyph is never clipped.
    return QSize(qCeil(FixedDigits::width(font_, text_)), qCeil(QFontMetricsF(font_).height()));
}

void FixedDigitsLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(color_);
    FixedDigits::draw(p, QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, text_);
}
