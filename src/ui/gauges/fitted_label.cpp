/*
 * Draws one line of text sized to the widget's width. fittedScale finds the largest font size that
 * fits, fittedFont turns that scale into a font, shownText elides the text at that font, and
 * paintEvent calls both with the current width. The size hints always measure at the full font
 * size, and the minimum hint is only an ellipsis wide, so a layout can squeeze the label and the
 * label does the shrinking itself.
 */
#include "ui/gauges/fitted_label.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <cmath>

#include "ui/theme/fonts.h"

namespace {

// The font's size in logical pixels, whether it was set in pixels or in points.
qreal pixelSizeOf(const QFont& font) {
    // A size set in pixels is used as is. A point size is converted at the primary screen's
    // logical DPI, or at 96 with no screen, so 12 pt at 96 dpi gives 16 px.
    if (font.pixelSize() > 0) return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return font.pointSizeF() * dpi / 72.0;
}

QFont scaled(const QFont& font, qreal scale) {
    QFont result = font;
    Fonts::setSize(result, pixelSizeOf(font) * scale);
    return result;
}

} // namespace

FittedLabel::FittedLabel(const QString& text, const QFont& font, const QColor& color, qreal minimumScale,
                         QWidget* parent)
    : QWidget(parent), text_(text), font_(font), color_(color), minimumScale_(std::clamp(minimumScale, 0.1, 1.0)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void FittedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The size hint depends on the text, so the layout has to be told.
    updateGeometry();
    update();
}

void FittedLabel::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

qreal FittedLabel::fittedScale(qreal width) const {
    if (QFontMetricsF(font_).horizontalAdvance(text_) <= width) return 1.0;
    // Glyphs are drawn at whole pixel sizes, so the sizes are tried in half-pixel steps from the
    // top rather than computed from the width.
    const qreal full = pixelSizeOf(font_);
    // With a 15 px font and a minimum scale of 0.8, the loop tries 14.5, 14, 13.5, 13 and 12.5,
    // then stops before 12 because the test is strict. If none of them fits, the minimum scale is
    // returned and shownText elides at that size.
    for (qreal size = full - 0.5; size > full * minimumScale_; size -= 0.5)
        if (QFontMetricsF(scaled(font_, size / full)).horizontalAdvance(text_) <= width) return size / full;
    return minimumScale_;
}

QFont FittedLabel::fittedFont(qreal width) const {
    const qreal scale = fittedScale(width);
    // At full size the original font is returned untouched rather than re-sized.
    return scale >= 1.0 ? font_ : scaled(font_, scale);
}

QString FittedLabel::shownText(qreal width) const {
    // Elision happens at the fitted font, so an ellipsis appears only when even that size is too
    // wide.
    return QFontMetricsF(fittedFont(width)).elidedText(text_, Qt::ElideRight, width);
}

QSize FittedLabel::sizeHint() const {
    const QFontMetricsF metrics(font_);
    return {int(std::ceil(metrics.horizontalAdvance(text_))), int(std::ceil(metrics.height()))};
}

QSize FittedLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font_);
    return {int(std::ceil(metrics.horizontalAdvance(QStringLiteral("…")))), int(std::ceil(metrics.height()))};
}

void FittedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The same width feeds both the font and the text, so they always agree.
    const qreal width = this->width();
    painter.setFont(fittedFont(width));
    painter.setPen(color_);
    painter.drawText(QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, shownText(width));
}
