/*
 * Two custom-painted one-line labels. GreetingLabel checks once, with the font it is built with,
 * whether any reachable font has a glyph for the sparkle emoji. When the text ends in that emoji
 * and none has, lead() drops it, and both sizeHint and paintEvent add a square box after the text
 * where the symbol is painted. GradientLabel turns its text into a path and fills it with a
 * vertical gradient over the line's height. Both centre the measured text horizontally. Both skip
 * a setText with an unchanged text, and otherwise call updateGeometry so the layout asks for the
 * new size.
 */
#include "ui/pages/smartscan/text_views.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

namespace {

const QString& sparkle() {
    static const QString emoji = QString::fromUtf8("✨");
    return emoji;
}

// Whether the fonts reachable from `font`, fallbacks included, have a glyph for every character.
bool fontsShow(const QFont& font, const QString& text) {
    // A one-line layout resolves font fallback, so its glyph runs show which glyphs were really
    // found.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 index : run.glyphIndexes())
            if (index == 0) return false;
    return true;
}

} // namespace

GreetingLabel::GreetingLabel(const QString& text, const QFont& font, QWidget* parent)
    : QWidget(parent), text_(text), emojiShows_(fontsShow(font, sparkle())) {
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GreetingLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

bool GreetingLabel::drawsSparkleSymbol() const { return text_.endsWith(sparkle()) && !emojiShows_; }

// Takes the pixel size when the font was set in pixels and the point size otherwise, since
// pixelSize() is not positive for a font set in points.
qreal GreetingLabel::fontSize() const { return font().pixelSize() > 0 ? font().pixelSize() : font().pointSizeF(); }

QString GreetingLabel::lead() const {
    // Drops as many UTF-16 units as the emoji string holds, which leaves the text before it.
    return drawsSparkleSymbol() ? text_.chopped(sparkle().size()) : text_;
}

QSize GreetingLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    qreal width = metrics.horizontalAdvance(lead());
    // The symbol box is added to the width of the lead. For example, a lead of 300.2 plus a box of
    // 40 gives a hint 343 wide.
    if (drawsSparkleSymbol()) width += Symbols::boxSide(fontSize());
    return QSize(qCeil(width) + 2, qCeil(metrics.height()));
}

void GreetingLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const QString start = lead();
    const qreal size = fontSize();
    const qreal symbol = drawsSparkleSymbol() ? Symbols::boxSide(size) : 0;
    const qreal width = metrics.horizontalAdvance(start) + symbol;
    // Centres the text and the symbol box as one block; a widget narrower than the block gives a
    // negative left, and the block overflows equally on both sides.
    const qreal left = (this->width() - width) / 2;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(left, 0, width, height()), Qt::AlignLeft | Qt::AlignVCenter, start);
    if (symbol > 0) {
        // Sits on the text's centre line, like the emoji it stands for.
        const QRectF box(left + metrics.horizontalAdvance(start), (height() - symbol) / 2, symbol, symbol);
        // The symbol is drawn at 0.85 of the font size, inside a box whose side comes from the
        // full size.
        Symbols::paint(painter, box, QStringLiteral("sparkles"), Palette::rgb(0xFFCC4D), size * 0.85);
    }
}

GradientLabel::GradientLabel(const QString& text, const QFont& font, QColor top, QColor bottom, QWidget* parent)
    : QWidget(parent), text_(text), top_(std::move(top)), bottom_(std::move(bottom)) {
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GradientLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

QSize GradientLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    return QSize(qCeil(metrics.horizontalAdvance(text_)) + 2, qCeil(metrics.height()));
}

void GradientLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    // Centres the font's line height vertically in the widget.
    const qreal lineTop = (height() - metrics.height()) / 2;
    const qreal left = (width() - metrics.horizontalAdvance(text_)) / 2;
    QPainterPath glyphs;
    // The path's origin is the baseline, one ascent below the top of the line.
    glyphs.addText(QPointF(left, lineTop + metrics.ascent()), font(), text_);
    // The gradient spans exactly the line's height, so `top_` sits at the top of the line and not
    // at the top of the widget.
    QLinearGradient fill(QPointF(0, lineTop), QPointF(0, lineTop + metrics.height()));
    fill.setColorAt(0, top_);
    fill.setColorAt(1, bottom_);
    painter.fillPath(glyphs, fill);
}
