#pragma once
// A widget's still backdrop (gradients, rounded edges) kept as a picture: drawn once per size,
// scale and look, then copied wherever the widget repaints, so that small animations and
// refreshed figures over it stay cheap.
#include <QPixmap>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

class StillPicture {
public:
    // The picture of `widget`'s rectangle for `look`, drawn by `paint` in the widget's coordinates
    // when the size, the scale or the look differ from the last call.
    const QPixmap& of(const QWidget& widget, qint64 look, const std::function<void(QPainter&)>& paint);

private:
    QPixmap picture_;
    std::optional<qint64> look_;
};
