/*
 * Paints the panel through Shapes::fillAndStrokeInside, which fills the whole rectangle and insets
 * the 1-wide border by half its width.
 */
#include "ui/theme/rounded_panel.h"

#include <QPainter>

#include "ui/theme/shapes.h"

RoundedPanel::RoundedPanel(qreal radius, QBrush fill, QColor stroke, QWidget* parent)
    : QWidget(parent), radius_(radius), fill_(std::move(fill)), stroke_(std::move(stroke)) {
    // Leaves the area outside the rounded corners unpainted, so the parent shows there.
    setAttribute(Qt::WA_TranslucentBackground);
}

void RoundedPanel::setColors(const QBrush& fill, const QColor& stroke) {
    fill_ = fill;
    stroke_ = stroke;
    update();
}

void RoundedPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Shapes::fillAndStrokeInside(painter, QRectF(rect()), radius_, fill_, stroke_, 1);
}
