#include "ui/pages/cleanup/reveal_button.h"

#include <QPainter>

#include "ui/theme/focus_ring.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

namespace {
constexpr int kSide = 22;
constexpr qreal kSymbolSize = 12;
}

RevealButton::RevealButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Rows start and end with it: its ring keeps inside its own square, where it is never cut off.
    FocusRing::attach(this, [](const QWidget* control) { return FocusRing::within(FocusRing::capsule(control)); });
    setFixedSize(kSide, kSide);
    setToolTip(QStringLiteral("Afficher dans le Finder"));
    setAccessibleName(toolTip());
}

QSize RevealButton::sizeHint() const { return {kSide, kSide}; }

void RevealButton::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void RevealButton::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void RevealButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Dim at rest like the row's other secondary parts, white under the pointer, dimmer pressed.
    QColor color = hover_ || FocusRing::hasKeyboardFocus(this) ? QColor(Qt::white) : SystemColor::secondaryLabel();
    if (isDown()) color = Palette::withOpacity(Qt::white, 0.45);
    Symbols::paint(painter, QRectF(rect()), QStringLiteral("magnifyingglass"), color, kSymbolSize);
}
