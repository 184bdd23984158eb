/*
 * Paints its symbol through Symbols, in its color or at half opacity while held down. Its size is
 * the symbol box side, rounded up, in both directions, and it takes focus only through Tab.
 */
#include "ui/pages/startup/symbol_button.h"

#include <QPainter>
#include <QtMath>

#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

SymbolButton::SymbolButton(QString symbol, QColor color, qreal size, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol)), color_(std::move(color)), size_(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFocusPolicy(Qt::TabFocus);
}

QSize SymbolButton::sizeHint() const {
    const int side = qCeil(Symbols::boxSide(size_));
    return {side, side};
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor color = isDown() ? Palette::withOpacity(color_, 0.5) : color_;
    Symbols::paint(painter, QRectF(rect()), symbol_, color, size_);
}
