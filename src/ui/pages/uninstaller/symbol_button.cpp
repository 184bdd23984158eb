/*
 * A button that paints a named symbol through Symbols::paint, choosing its colour at each paint
 * from the pressed and hover states. hover_ is set by the enter and leave events, and each of them
 * calls update() to repaint. Focus arrives only by Tab, and the ring is drawn only while focus
 * came from the keyboard.
 */
#include "ui/pages/uninstaller/symbol_button.h"

#include <QPainter>
#include <QtMath>

#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

namespace UninstallerPage {

namespace {
constexpr qreal symbolSize = 13;
}

SymbolButton::SymbolButton(const QString& symbol, const QString& help, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol) {
    setToolTip(help);
    setAccessibleName(help);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

QSize SymbolButton::sizeHint() const {
    // The 4 px added around the symbol's box leave room for the focus ring drawn 1 px inside the
    // edge; for instance, a box of 15.2 gives ceil 16 + 4 = 20.
    const int side = qCeil(Symbols::boxSide(symbolSize)) + 4;
    return {side, side};
}

void SymbolButton::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SymbolButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pressed wins over hover: white, then 85% white under the pointer, otherwise the dim text
    // colour.
    const QColor color = isDown() ? QColor(Qt::white) : hover_ ? Palette::withOpacity(Qt::white, 0.85) : Palette::textDim();
    if (FocusRing::hasKeyboardFocus(this)) {
        painter.setPen(QPen(Palette::withOpacity(palette().color(QPalette::Highlight), 0.7), 1.5));
        // The 1 px inset keeps the 1.5 px pen inside the widget, where it would otherwise be
        // clipped at the edge.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
    Symbols::paint(painter, QRectF(rect()), symbol_, color, symbolSize);
}

} // namespace UninstallerPage
