/*
 * Makes plain-text labels and sets their text colour.
 */
#include "ui/theme/labels.h"

QLabel* Labels::make(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(font);
    setColor(label, color);
    return label;
}

void Labels::setColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    // Setting all three groups keeps the colour when the window is inactive or the label is
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::WindowText, color);
    label->setPalette(palette);
}
