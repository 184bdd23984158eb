/*
 * Builds every theme font from one family at a size in logical pixels. Whole sizes are set as
 * pixel sizes, and fractional ones are converted to points using the primary screen's logical DPI.
 * Each named style is system() at a fixed size and weight.
 */
#include "ui/theme/fonts.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// Falls back to 96 dots per inch when there is no primary screen.
qreal logicalDpi() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) return screen->logicalDotsPerInchY();
    return 96.0;
}
}

void Fonts::setSize(QFont& font, qreal size) {
    // Whole sizes are set exactly as pixels. A fractional size such as 12.5 at 96 DPI becomes 12.5
    // × 72 / 96 = 9.375 points, which renders at 12.5 logical pixels.
    if (size == qRound(size)) font.setPixelSize(qRound(size));
    else font.setPointSizeF(size * 72.0 / logicalDpi());
}

QFont Fonts::system(qreal size, QFont::Weight weight) {
    QFont font(QStringLiteral("Inter"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(weight);
    setSize(font, size);
    return font;
}

QFont Fonts::rounded(qreal size, QFont::Weight weight) { return system(size, weight); }

QFont Fonts::largeTitle() { return system(26); }
QFont Fonts::title() { return system(22); }
QFont Fonts::title2() { return system(17); }
QFont Fonts::title3() { return system(15); }
QFont Fonts::headline() { return system(13, QFont::Bold); }
QFont Fonts::body() { return system(13); }
QFont Fonts::callout() { return system(12); }
QFont Fonts::subheadline() { return system(11); }
QFont Fonts::footnote() { return system(10); }
QFont Fonts::caption() { return system(10); }
QFont Fonts::caption2() { return system(10); }
