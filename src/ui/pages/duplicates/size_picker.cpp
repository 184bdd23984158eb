#include "ui/pages/duplicates/size_picker.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
constexpr int pickerHeight = 24;
constexpr int padding = 10;
constexpr int chevronWidth = 7;
}

SizePicker::SizePicker(QWidget* parent) : QComboBox(parent) {
    setFont(Fonts::body());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    addItem(QStringLiteral("> 100 Ko"), qint64(100));
    addItem(QStringLiteral("> 1 Mo"), qint64(1000));
    addItem(QStringLiteral("> 10 Mo"), qint64(10000));
    connect(this, &QComboBox::activated, this, [this] { emit valueChosen(value()); });
}

qint64 SizePicker::value() const { return currentData().toLongLong(); }

void SizePicker::setValue(qint64 kilobytes) {
    const int at = findData(kilobytes);
    if (at >= 0) setCurrentIndex(at);
}

QSize SizePicker::sizeHint() const { return {fixedWidth, pickerHeight}; }

void SizePicker::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QComboBox::enterEvent(event);
}

void SizePicker::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QComboBox::leaveEvent(event);
}

void SizePicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Shapes::fillAndStrokeInside(p, box, 6, Palette::withOpacity(Qt::white, hover_ ? 0.22 : 0.16),
                                Palette::withOpacity(Qt::white, 0.1));
    if (hasFocus()) {
        p.setPen(QPen(Palette::withOpacity(SystemColor::accent(), 0.7), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Shapes::continuousRect(box.adjusted(1, 1, -1, -1), 5));
    }

    const QRect text = rect().adjusted(padding, 0, -(padding + chevronWidth + 6), 0);
    p.setPen(Palette::withOpacity(Qt::white, 0.92));
    p.setFont(font());
    p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               fontMetrics().elidedText(currentText(), Qt::ElideRight, text.width()));

    // The pop-up's up and down chevrons at the right end.
    const qreal x = fixedWidth - padding - chevronWidth;
    const qreal mid = pickerHeight / 2.0;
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
