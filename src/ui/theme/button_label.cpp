/*
 * Keeps a button's symbol and text-width limit as dynamic properties on the button itself, so any
 * button can carry them. size measures the label and paint draws it centred; both go through
 * shownText, so the measured and drawn text agree.
 */
#include "ui/theme/button_label.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QPainter>

#include "ui/theme/fonts.h"
#include "ui/theme/symbols.h"

namespace {
constexpr char kSymbolProperty[] = "tessoraSymbol";
constexpr char kMaxTextWidthProperty[] = "tessoraMaxTextWidth";

// The symbol follows the font's actual pixel size; spacing is 0.45 of it, e.g. 5.85 for a 13 px
// font.
qreal symbolSize(const QFont& font) { return QFontInfo(font).pixelSize(); }
qreal spacing(const QFont& font) { return symbolSize(font) * 0.45; }

// The button's text as drawn: whole, or shortened in the middle to its maximum width.
QString shownText(const QAbstractButton* button, const QFontMetricsF& metrics) {
    const int limit = button->property(kMaxTextWidthProperty).toInt();
    return limit > 0 ? metrics.elidedText(button->text(), Qt::ElideMiddle, limit) : button->text();
}
}

void ButtonLabel::setSymbol(QAbstractButton* button, const QString& symbol) {
    // An empty symbol stores an invalid value, which symbol() then reads as an empty string.
    button->setProperty(kSymbolProperty, symbol.isEmpty() ? QVariant() : QVariant(symbol));
    // The label's size changes, so layouts are told to ask again.
    button->updateGeometry();
    button->update();
}

QString ButtonLabel::symbol(const QAbstractButton* button) { return button->property(kSymbolProperty).toString(); }

void ButtonLabel::setMaximumTextWidth(QAbstractButton* button, int width) {
    button->setProperty(kMaxTextWidthProperty, width > 0 ? QVariant(width) : QVariant());
    button->updateGeometry();
    button->update();
}

QSizeF ButtonLabel::size(const QAbstractButton* button, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QString text = shownText(button, metrics);
    const QString sym = symbol(button);
    qreal width = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    qreal height = metrics.height();
    if (!sym.isEmpty()) {
        const qreal side = Symbols::boxSide(symbolSize(font));
        // The gap is added only when text follows the symbol.
        width += side + (text.isEmpty() ? 0 : spacing(font));
        // A symbol makes the label taller only when its box, trimmed to 85 %, exceeds the text
        // line.
        height = qMax(height, side * 0.85);
    }
    return {std::ceil(width), std::ceil(height)};
}

void ButtonLabel::paint(QPainter& painter, const QRectF& rect, const QAbstractButton* button, const QFont& font,
                        const QColor& color) {
    const QSizeF content = size(button, font);
    // The left edge that centres symbol and text together; the text then runs left-aligned up to
    // the rect's right edge.
    qreal x = rect.center().x() - content.width() / 2;
    const QString sym = symbol(button);
    if (!sym.isEmpty()) {
        const qreal side = Symbols::boxSide(symbolSize(font));
        Symbols::paint(painter, QRectF(x, rect.center().y() - side / 2, side, side), sym, color, symbolSize(font),
                       QFont::Weight(font.weight()));
        x += side + spacing(font);
    }
    if (!button->text().isEmpty()) {
        painter.save();
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(x, rect.top(), rect.right() - x, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         shownText(button, QFontMetricsF(font)));
        painter.restore();
    }
}
