#pragma once
// Symbols named as in the design (e.g. "trash.fill") drawn from the Material Icons font through one
// map. A name that is not mapped, or whose glyph the font lacks, draws a neutral outline instead, so
// a symbol is never blank.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace Symbols {
// Every symbol name the program draws, each with a glyph.
const QStringList& knownNames();
// The Material Icons name standing in for `name`; empty when the name is not mapped.
QString materialName(const QString& name);
// The glyph for `name`; empty when the name is not mapped or the icon font lacks the glyph.
QString glyph(const QString& name);

// Side of the square a symbol takes next to text of `size` points.
qreal boxSide(qreal size);
// Draws `name` centred in `box` at the scale of text of `size` points; weights from DemiBold up
// thicken the glyph, as symbols follow the weight of the text they stand with.
void paint(QPainter& painter, const QRectF& box, const QString& name, const QColor& color, qreal size,
           QFont::Weight weight = QFont::Normal);
// The symbol as an icon, for standard widgets that take one.
QIcon icon(const QString& name, const QColor& color, qreal size, QFont::Weight weight = QFont::Normal);
}
