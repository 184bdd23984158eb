/*
 * Draws a button as nothing but its symbol on a transparent background, square to Symbols::boxSide
 * of the symbol size. A pressed button draws its colour at 60% opacity. A disabled one is drawn at
 * 40%, on top of the press dimming.
 */
#include "ui/components/symbol_button.h"

#include <QPainter>
#include <QtMath>

#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

SymbolButton::SymbolButton(const QString& symbol, const QColor& color, qreal size, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), color_(color), size_(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The capsule shape only places the focus ring drawn by FocusRing; paintEvent draws no
    // capsule.
    FocusRing::attach(this, FocusRing::capsule);
}

QSize SymbolButton::sizeHint() const {
    const int side = qCeil(Symbols::boxSide(size_));
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = isDown() ? Palette::withOpacity(color_, 0.6) : color_;
    Symbols::paint(painter, QRectF(rect()), symbol_, isEnabled() ? color : Palette::withOpacity(color, 0.4), size_);
}
