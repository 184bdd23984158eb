#pragma once
// An icon drawn by a function instead of held as pictures: every pixmap asked of it is drawn anew at
// the size and device pixel ratio asked for, so it is sharp on screens and panels of any scale.
#include <QIcon>
#include <QList>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;

namespace DrawnIcon {
// `paint` draws the icon into a square box given in points. `sizes` are the sizes the icon offers
// to those that pick from a list (a tray takes its pictures that way).
using Paint = std::function<void(QPainter& painter, const QRectF& box)>;
QIcon make(Paint paint, QList<QSize> sizes);
}
