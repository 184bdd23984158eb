/*
 * Replaces QComboBox's look with hand painting and keeps its behaviour: selection, the pop-up list
 * and keyboard handling stay Qt's. paintEvent draws a rounded bordered box, the elided current
 * text and a pair of chevrons. The enter and leave events set and clear the hover flag, which only
 * brightens the fill. The size is fixed at construction to the given width and pickerHeight.
 */
#include "ui/components/pop_up_picker.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
constexpr int padding = 10;
constexpr int chevronWidth = 7;
}

PopUpPicker::PopUpPicker(int width, QWidget* parent) : QComboBox(parent), width_(width) {
    setFont(Fonts::body());
    setFixedSize(width_, pickerHeight);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only, so clicking the picker does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
}

void PopUpPicker::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QComboBox::enterEvent(event);
}

void PopUpPicker::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QComboBox::leaveEvent(event);
}

void PopUpPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled picker draws everything at 45% opacity rather than in palette colours.
    if (!isEnabled()) p.setOpacity(0.45);
    // The half-pixel inset puts the one-pixel border on pixel centres, so it draws sharp.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Shapes::fillAndStrokeInside(p, box, 6, Palette::withOpacity(Qt::white, hover_ ? 0.22 : 0.16),
                                Palette::withOpacity(Qt::white, 0.1));
    if (FocusRing::hasKeyboardFocus(this)) Shapes::strokeInside(p, box, 6, Palette::withOpacity(SystemColor::accent(), 0.7), 2);

    // Leaves room on the right for the padding, the chevrons and a 6-pixel gap. For width 160 the
    // text runs from 10 to 137, and longer text ends in an ellipsis.
    const QRect text = rect().adjusted(padding, 0, -(padding + chevronWidth + 6), 0);
    p.setPen(Palette::withOpacity(Qt::white, 0.92));
    p.setFont(font());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));

    // Two V shapes, each 7 pixels wide: the upper points up between mid-5.5 and mid-2, the lower
    // points down between mid+2 and mid+5.5, with a 4-pixel gap between them.
    const qreal x = width() - padding - chevronWidth;
    const qreal mid = height() / 2.0;
    QPainterPath chevrons;
    chevrons.moveTo(x, mid - 2);
    chevrons.lineTo(x + chevronWidth / 2.0, mid - 5.5);
    chevrons.lineTo(x + chevronWidth, mid - 2);
    chevrons.moveTo(x, mid + 2);
    chevrons.lineTo(x + chevronWidth / 2.0, mid + 5.5);
    chevrons.lineTo(x + chevronWidth, mid + 2);
    p.setPen(QPen(Palette::withOpacity(Qt::white, 0.75), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevrons);
}
