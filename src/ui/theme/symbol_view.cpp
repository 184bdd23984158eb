/*
 * Wraps Symbols::paint in a widget of fixed size policy whose size hint is the symbol's square.
 * Each setter repaints.
 */
#include "ui/theme/symbol_view.h"

#include <QPainter>
#include <QtMath>

#include "ui/theme/symbols.h"

SymbolView::SymbolView(QString symbol, QColor color, qreal size, QFont::Weight weight, QWidget* parent)
    : QWidget(parent), symbol_(std::move(symbol)), color_(std::move(color)), size_(size), weight_(weight) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SymbolView::setSymbol(const QString& symbol) {
    symbol_ = symbol;
    update();
}

void SymbolView::setColor(const QColor& color) {
    color_ = color;
    update();
}

QSize SymbolView::sizeHint() const {
    // The square's side is boxSide rounded up: with size 10, boxSide gives 12, so the hint is 12
    // by 12.
    const int side = qCeil(Symbols::boxSide(size_));
    return {side, side};
}

void SymbolView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Symbols::paint(painter, rect(), symbol_, color_, size_, weight_);
}
