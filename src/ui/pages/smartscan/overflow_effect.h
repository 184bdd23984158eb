#pragma once
// Lets a widget draw beyond its own rectangle (glows and halos that spill over their
// surroundings without taking layout space): the widget's whole drawing is done by `paint`, in
// the widget's coordinates, anywhere within `margin` points around it.
#include <QGraphicsEffect>

#include <functional>

class OverflowEffect : public QGraphicsEffect {
public:
    OverflowEffect(std::function<void(QPainter&)> paint, qreal margin, QObject* parent = nullptr);

    qreal margin() const { return margin_; }
    // A smaller margin keeps repaints small while the drawing stays close to the widget.
    void setMargin(qreal margin);

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    std::function<void(QPainter&)> paint_;
    qreal margin_;
};
