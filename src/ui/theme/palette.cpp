/*
 * Defines the fixed colours as function-local statics, each built once on first call and returned
 * by reference, so a caller may keep the reference. Translucent whites come from the local `white`
 * helper, opaque colours from `Palette::rgb`.
 */
#include "ui/theme/palette.h"

namespace {
QColor white(qreal opacity) {
    QColor c(Qt::white);
    c.setAlphaF(float(opacity));
    return c;
}
}

// The opacity is clamped to 0 to 1 and multiplies the colour's own alpha rather than replacing it:
// alpha 0.5 with opacity 0.4 ends at 0.2.
QColor Palette::withOpacity(QColor color, qreal opacity) {
    color.setAlphaF(float(color.alphaF() * qBound(0.0, opacity, 1.0)));
    return color;
}

const QColor& Palette::ink() { static const QColor c = rgb(0x0D0A1C); return c; }
const QColor& Palette::amber() { static const QColor c = rgb(0xFFB938); return c; }
const QColor& Palette::card() { static const QColor c = white(0.07); return c; }
const QColor& Palette::cardStroke() { static const QColor c = white(0.1); return c; }
const QColor& Palette::textDim() { static const QColor c = white(0.62); return c; }
const QColor& Palette::textFaint() { static const QColor c = white(0.4); return c; }

const QColor& SystemColor::green() { static const QColor c = Palette::rgb(0x30D158); return c; }
const QColor& SystemColor::orange() { static const QColor c = Palette::rgb(0xFF9F0A); return c; }
const QColor& SystemColor::red() { static const QColor c = Palette::rgb(0xFF453A); return c; }
const QColor& SystemColor::secondaryLabel() { static const QColor c = white(0.55); return c; }
const QColor& SystemColor::accent() { static const QColor c = Palette::rgb(0x0A84FF); return c; }
