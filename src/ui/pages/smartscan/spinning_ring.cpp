#include "ui/pages/smartscan/spinning_ring.h"

#include <QConicalGradient>
#include <QPainter>

#include "ui/theme/palette.h"

namespace {
constexpr int turnMs = 1300;
constexpr qreal arcShare = 0.72;  // of a full turn
}

SpinningRing::SpinningRing(QColor color, QWidget* parent) : QWidget(parent), color_(std::move(color)) {
    setAttribute(Qt::WA_TranslucentBackground);
    spin_.setDuration(turnMs);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toReal();
        update();
    });
}

void SpinningRing::setColor(const QColor& color) {
    color_ = color;
    update();
}

void SpinningRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!isSpinning()) spin_.start();
}

void SpinningRing::hideEvent(QHideEvent* event) {
    // Shown again, the ring starts from the top of its turn.
    spin_.stop();
    angle_ = 0;
    QWidget::hideEvent(event);
}

void SpinningRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal diameter = std::min(width(), height()) - lineWidth;
    if (diameter <= 0) return;
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = diameter / 2;

    QPen track(Palette::withOpacity(Qt::white, 0.08), lineWidth);
    track.setCapStyle(Qt::FlatCap);
    painter.setPen(track);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);

    painter.translate(centre);
    painter.rotate(angle_);

    // The arc starts at three o'clock and runs clockwise. Qt's conical gradient runs
    // counter-clockwise, so its stops are laid out from the far end: the colour at 0 opacity at
    // the start of the turn, the full colour half way, white at the end of the turn.
    QConicalGradient shade(QPointF(), 0);
    shade.setColorAt(0, Qt::white);
    shade.setColorAt(0.5, color_);
    shade.setColorAt(1, Palette::withOpacity(color_, 0));
    const QRectF circle(-radius, -radius, diameter, diameter);
    QPen arc(QBrush(shade), lineWidth);
    // The tail is invisible anyway; a flat end there keeps the gradient's seam (white meeting
    // transparent) out of the picture. The head gets its round end as a disc of its own colour.
    arc.setCapStyle(Qt::FlatCap);
    painter.setPen(arc);
    painter.drawArc(circle, 0, -qRound(arcShare * 360 * 16));

    const qreal headTurn = arcShare * 2 * M_PI;
    const QPointF head(radius * std::cos(headTurn), radius * std::sin(headTurn));
    QColor headColour;
    const qreal towardsWhite = (arcShare - 0.5) / 0.5;
    headColour.setRgbF(color_.redF() + (1 - color_.redF()) * towardsWhite,
                       color_.greenF() + (1 - color_.greenF()) * towardsWhite,
                       color_.blueF() + (1 - color_.blueF()) * towardsWhite, 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(headColour);
    painter.drawEllipse(head, lineWidth / 2, lineWidth / 2);
}
