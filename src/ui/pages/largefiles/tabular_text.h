#pragma once
// Text whose digits all take the width of the widest one, so figures line up from row to row
// (the system font's digits are proportional and the toolkit cannot switch its tabular forms on).
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace TabularText {
qreal width(const QFont& font, const QString& text);
// Draws `text` on one line in `rect`, aligned by `alignment` (left, right or centre; always
// centred vertically), in the painter's pen.
void paint(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QFont& font, const QString& text);
}
