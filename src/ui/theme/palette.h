#pragma once
// The fixed colours of the always-dark interface. Every colour is meant for a dark background.
#include <QColor>

namespace Palette {
// Opaque sRGB colour from 0xRRGGBB.
inline QColor rgb(unsigned hex) {
    return QColor(int((hex >> 16) & 0xFF), int((hex >> 8) & 0xFF), int(hex & 0xFF));
}
// `color` with its alpha multiplied by `opacity` (0 to 1).
QColor withOpacity(QColor color, qreal opacity);

const QColor& ink();         // #0D0A1C: darkest background, end of the module background
const QColor& amber();       // #FFB938: warnings (middle health band, high disk use)
const QColor& card();        // white at 0.07: card fill
const QColor& cardStroke();  // white at 0.1: card border
const QColor& textDim();     // white at 0.62: secondary text
const QColor& textFaint();   // white at 0.4: tertiary text and section titles
}

// The desktop's standard colours in their dark-appearance values, for the places that ask for
// "green", "orange", "red" or the secondary label colour rather than a colour of the theme.
namespace SystemColor {
const QColor& green();           // #30D158
const QColor& orange();          // #FF9F0A
const QColor& red();             // #FF453A
const QColor& secondaryLabel();  // white at 0.55
const QColor& accent();          // #0A84FF: the application's default accent outside a module
}
