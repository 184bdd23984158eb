/*
 * Draws a row of labelled segments as one rounded control and tracks which one is chosen. Every
 * change goes through setCurrentIndex, whether it comes from a mouse press or an arrow key. That
 * method repaints and emits currentIndexChanged only when the index is in range and differs from
 * the current one. segmentRect splits the inner width evenly, and both painting and hit-testing
 * use it, so what is drawn and what is clicked always line up.
 */
#include "ui/pages/performance/segmented_picker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
// Fixed height of the control, also the height given by sizeHint.
constexpr int pickerHeight = 24;
constexpr qreal outerRadius = 7;
// Gap between the outer outline and the segments; the raised segment's corner radius is
// outerRadius minus this (7 − 2 = 5), so its corners follow the outer ones.
constexpr qreal inset = 2;

QFont labelFont(bool chosen) { return Fonts::system(12, chosen ? QFont::DemiBold : QFont::Medium); }
}

SegmentedPicker::SegmentedPicker(const QStringList& labels, QWidget* parent) : QWidget(parent), labels_(labels) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::TabFocus);  // a click chooses without leaving a focus ring
    setFixedHeight(pickerHeight);
    // The accessible name lists every label, e.g. "Low / High" for two labels.
    setAccessibleName(labels_.join(QStringLiteral(" / ")));
}

void SegmentedPicker::setCurrentIndex(int index) {
    // Out-of-range indices are ignored, so keyPressEvent can pass current_ − 1 or current_ + 1
    // without clamping: Left on the first segment or Right on the last does nothing. Choosing the
    // current index again emits nothing.
    if (index < 0 || index >= labels_.size() || index == current_) return;
    current_ = index;
    update();
    emit currentIndexChanged(index);
}

QRectF SegmentedPicker::segmentRect(int index) const {
    // Dividing by at least 1 keeps an empty label list from dividing by zero. Example: 200 points
    // wide with 3 labels gives (200 − 4) / 3 ≈ 65.33 points per segment, the first starting at x =
    // 2.
    const qreal width = (this->width() - 2 * inset) / std::max<qsizetype>(labels_.size(), 1);
    return {inset + index * width, inset, width, height() - 2 * inset};
}

QSize SegmentedPicker::sizeHint() const { return {200, pickerHeight}; }

void SegmentedPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Shapes::fillAndStrokeInside(painter, QRectF(rect()), outerRadius, Palette::withOpacity(Qt::white, 0.08),
                                Palette::cardStroke(), 1);
    for (int i = 0; i < labels_.size(); ++i) {
        const QRectF segment = segmentRect(i);
        const bool chosen = i == current_;
        if (chosen) {
            Shapes::fillAndStrokeInside(painter, segment, outerRadius - inset, Palette::withOpacity(Qt::white, 0.24),
                                        Palette::withOpacity(Qt::white, 0.12), 1);
        } else if (i != current_ + 1 && i > 0) {
            // A faint divider between two segments that are not chosen.
            painter.setPen(QPen(Palette::withOpacity(Qt::white, 0.12), 1));
            // The divider sits on the left edge of segment i. The first segment and the one just
            // after the chosen segment get none, because their left edge is the outline or the
            // raised fill.
            const qreal x = segment.left();
            painter.drawLine(QPointF(x, segment.top() + 5), QPointF(x, segment.bottom() - 5));
        }
        painter.setPen(chosen ? QColor(Qt::white) : Palette::textDim());
        painter.setFont(labelFont(chosen));
        painter.drawText(segment, Qt::AlignCenter, labels_[i]);
    }
    // The highlight outline is drawn last, over the segments.
    if (FocusRing::hasKeyboardFocus(this)) {
        Shapes::strokeInside(painter, QRectF(rect()), outerRadius, Palette::withOpacity(palette().highlight().color(), 0.8),
                             2);
    }
}

void SegmentedPicker::mousePressEvent(QMouseEvent* event) {
    // Other buttons get QWidget's default handling.
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    // A press in the inset margin lies in no segment and changes nothing.
    for (int i = 0; i < labels_.size(); ++i)
        if (segmentRect(i).contains(event->position())) setCurrentIndex(i);
}

void SegmentedPicker::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    // Relies on the range check in setCurrentIndex at either end.
    case Qt::Key_Left: setCurrentIndex(current_ - 1); break;
    case Qt::Key_Right: setCurrentIndex(current_ + 1); break;
    default: QWidget::keyPressEvent(event);
    }
}
