#pragma once
// The label of a themed button: its text, led by an optional symbol in the same size and colour.
#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QAbstractButton;
class QPainter;

namespace ButtonLabel {
// Gives `button` a symbol before its text ("magnifyingglass" before "Analyser"); empty removes it.
void setSymbol(QAbstractButton* button, const QString& symbol);
QString symbol(const QAbstractButton* button);
// Keeps the text of `button` at most `width` wide, shortened in the middle beyond it; 0 for no limit.
void setMaximumTextWidth(QAbstractButton* button, int width);

QSizeF size(const QAbstractButton* button, const QFont& font);
void paint(QPainter& painter, const QRectF& rect, const QAbstractButton* button, const QFont& font, const QColor& color);
}
