/*
 * Paints a rounded, translucent push button with an optional symbol and a text shortened in the
 * middle past a width limit. sizeHint derives a fixed size from the padding, the symbol box, the
 * gap and the text width, and paintEvent centres that same content within the actual width. Hover
 * and keyboard-focus flags, set by the event handlers, choose the fill and whether the focus ring
 * shows.
 */
#include "ui/pages/largefiles/bordered_button.h"

#include <QEnterEvent>
#include <QFocusEvent>
#include <QtMath>
#include <QPainter>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbols.h"

namespace {
constexpr int buttonHeight = 24;
constexpr int padding = 10;
constexpr int gap = 5;
constexpr qreal symbolPoints = 13;
constexpr qreal radius = 6;
}

BorderedButton::BorderedButton(const QString& text, const QString& symbol, QWidget* parent)
    : QPushButton(text, parent), symbol_(symbol) {
    setFont(Fonts::body());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void BorderedButton::setMaximumTextWidth(int width) {
    maxTextWidth_ = width;
    // The limit changes the size hint, so the layout is told about the new geometry and the button
    // is repainted.
    updateGeometry();
    update();
}

int BorderedButton::textWidth() const {
    // The measured advance is rounded up and one pixel added, so that elidedText, given this room,
    // leaves a text at its natural width whole.
    const int natural = qCeil(QFontMetricsF(font()).horizontalAdvance(text())) + 1;
    return maxTextWidth_ > 0 ? qMin(natural, maxTextWidth_) : natural;
}

QSize BorderedButton::sizeHint() const {
    int width = 2 * padding + textWidth();
    // The gap counts only when a text follows the symbol; for a text of 50 pixels and a symbol box
    // of side 16, the width is 2*10 + 50 + 16 + 5 = 91.
    if (!symbol_.isEmpty()) width += qCeil(Symbols::boxSide(symbolPoints)) + (text().isEmpty() ? 0 : gap);
    return {width, buttonHeight};
}

void BorderedButton::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void BorderedButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void BorderedButton::focusInEvent(QFocusEvent* event) {
    // The ring marks keyboard navigation only, not the focus a window hands out when it opens.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QPushButton::focusInEvent(event);
}

void BorderedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    // A pressed button outranks hover, and a disabled button never shows the hover fill.
    const qreal fill = isDown() ? 0.3 : hover_ && isEnabled() ? 0.22 : 0.16;
    // The half-pixel inset keeps a one-pixel line drawn along the box edge within the widget's
    // pixels.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Shapes::fillAndStrokeInside(p, box, radius, Palette::withOpacity(Qt::white, fill),
                                Palette::withOpacity(Qt::white, 0.1));
    if (hasFocus() && keyboardFocus_) {
        p.setPen(QPen(Palette::withOpacity(SystemColor::accent(), 0.7), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Shapes::continuousRect(box.adjusted(1, 1, -1, -1), radius - 1));
    }

    const QColor ink = Palette::withOpacity(Qt::white, 0.92);
    // Starts where the hinted content would begin if centred, so a button wider than its hint
    // keeps its content in the middle.
    qreal x = (width() - sizeHint().width()) / 2.0 + padding;
    if (!symbol_.isEmpty()) {
        const qreal side = Symbols::boxSide(symbolPoints);
        Symbols::paint(p, QRectF(x, (height() - side) / 2, side, side), symbol_, ink, symbolPoints);
        x += side + gap;
    }
    // This is the same width that sizeHint counted, so a text beyond the limit is shortened in the
    // middle to fit it.
    const int room = textWidth();
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRectF(x, 0, room, height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font()).elidedText(text(), Qt::ElideMiddle, room));
}
