#pragma once
// Draws a widget with a soft coloured shadow that may spill outside the widget's own rectangle,
// and optionally with an overall opacity and a scale about its centre (render-only: the layout
// does not move). The look is read from a function on every paint, so it follows the widget's state.
#include <QColor>
#include <QGraphicsEffect>
#include <QPointF>

#include <functional>

struct SoftShadow {
    QColor color = Qt::transparent;  // shadow colour, its alpha included; transparent draws none
    qreal radius = 0;                // blur radius in points
    QPointF offset;                  // shadow offset in points
    qreal opacity = 1;               // opacity of the whole drawing, shadow included
    qreal scale = 1;                 // scale about the widget's centre, shadow included
};

class SoftShadowEffect : public QGraphicsEffect {
public:
    // `maxRadius` and `maxOffset` bound what `look` may ask for: they size the area drawn around the widget.
    SoftShadowEffect(std::function<SoftShadow()> look, qreal maxRadius, QPointF maxOffset, QObject* parent = nullptr);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    std::function<SoftShadow()> look_;
    qreal margin_;
};

namespace Blur {
// The alpha channel of `image`, blurred like a Gaussian of standard deviation `sigma` pixels.
QImage alphaShadow(const QImage& image, qreal sigma, const QColor& color);
}
