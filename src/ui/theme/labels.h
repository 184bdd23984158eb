#pragma once
// Plain-text labels in the theme's fonts and colours. Text is never read as markup, so names of
// files and applications show exactly as they are.
#include <QColor>
#include <QFont>
#include <QLabel>

namespace Labels {
QLabel* make(const QString& text, const QFont& font, const QColor& color, QWidget* parent = nullptr);
void setColor(QLabel* label, const QColor& color);
}
