#include "ui/pages/largefiles/threshold_picker.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
constexpr int pickerWidth = 110;
constexpr int pickerHeight = 24;

struct Choice {
    const char* text;
    int megabytes;
};
constexpr Choice choices[] = {{"> 100 Mo", 100}, {"> 500 Mo", 500}, {"> 1 Go", 1000}, {"> 5 Go", 5000}};

// The pop-up button's mark: a small chevron up over a small chevron down.
void paintUpDownChevrons(QPainter& p, const QPointF& centre, const QColor& color) {
    QPen pen(color, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal w = 3, h = 2.5, gap = 1.8;
    QPainterPath marks;
    marks.moveTo(centre + QPointF(-w, -gap));
    marks.lineTo(centre + QPointF(0, -gap - h));
    marks.lineTo(centre + QPointF(w, -gap));
    marks.moveTo(centre + QPointF(-w, gap));
    marks.lineTo(centre + QPointF(0, gap + h));
    marks.lineTo(centre + QPointF(w, gap));
    p.drawPath(marks);
}
}

ThresholdPicker::ThresholdPicker(QWidget* parent) : QComboBox(parent) {
    setFont(Fonts::body());
    setFixedSize(pickerWidth, pickerHeight);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    for (const Choice& choice : choices) addItem(QString::fromUtf8(choice.text), choice.megabytes);

    connect(this, &QComboBox::activated, this, [this](int index) { emit megabytesChosen(itemData(index).toInt()); });
}

int ThresholdPicker::megabytes() const { return currentIndex() < 0 ? 0 : currentData().toInt(); }

void ThresholdPicker::setMegabytes(int megabytes) {
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(megabytes));
}

void ThresholdPicker::focusInEvent(QFocusEvent* event) {
    // The ring marks keyboard navigation only, not the focus a window hands out when it opens.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QComboBox::focusInEvent(event);
}

void ThresholdPicker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.45);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    Shapes::fillAndStrokeInside(p, box, 6, Palette::withOpacity(Qt::white, 0.16), Palette::withOpacity(Qt::white, 0.1));
    if (hasFocus() && keyboardFocus_) {
        p.setPen(QPen(Palette::withOpacity(SystemColor::accent(), 0.7), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Shapes::continuousRect(box.adjusted(1, 1, -1, -1), 5));
    }
    const QColor ink = Palette::withOpacity(Qt::white, 0.92);
    const QRectF textBox(10, 0, width() - 10 - 22, height());
    p.setPen(ink);
    p.setFont(font());
    p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font()).elidedText(currentText(), Qt::ElideRight, int(textBox.width())));
    paintUpDownChevrons(p, QPointF(width() - 12, height() / 2.0), ink);
}
