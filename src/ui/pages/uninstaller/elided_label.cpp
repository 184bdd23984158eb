/*
 * Draws a single line of text, shortened to the label's width. setText stores the text and
 * refreshes the tooltip, the accessible name and the geometry. The size hints ask for the full
 * line width but accept as little as shortestWidth, and painting elides the text at the current
 * width.
 */
#include "ui/pages/uninstaller/elided_label.h"

#include <QFontMetrics>
#include <QPainter>

namespace UninstallerPage {

namespace {
constexpr int shortestWidth = 60;  // room for a few characters on each side of the ellipsis
}

ElidedLabel::ElidedLabel(const QFont& font, const QColor& color, QWidget* parent, Qt::TextElideMode mode)
    : QWidget(parent), color_(color), mode_(mode) {
    setFont(font);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    // Setting the same text again skips the relayout and the repaint.
    if (text == text_) return;
    text_ = text;
    setToolTip(text);
    setAccessibleName(text);
    // sizeHint depends on the text, so the layout is told to ask again.
    updateGeometry();
    update();
}

QString ElidedLabel::oneLine() const {
    // Line breaks inside a file name would split the row; they show as spaces.
    QString line = text_;
    return line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
}

QString ElidedLabel::shownText() const { return QFontMetrics(font()).elidedText(oneLine(), mode_, width()); }

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(oneLine()) + 1, metrics.height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    // Example: a 200-pixel text may shrink to 60, while a 40-pixel text keeps 40 as its minimum.
    return {qMin(shortestWidth, sizeHint().width()), QFontMetrics(font()).height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

} // namespace UninstallerPage
