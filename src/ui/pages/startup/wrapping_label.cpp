/*
 * A label that wraps its text to its own width and reports height-for-width, so layouts make it
 * taller by whole lines. heightForWidth and paintEvent both go through layOut, so the measured
 * lines and the painted lines match. setText asks for new geometry as well as a repaint, because
 * the height depends on the text.
 */
#include "ui/pages/startup/wrapping_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

WrappingLabel::WrappingLabel(QString text, QFont font, QColor color, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(std::move(color)) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void WrappingLabel::setText(const QString& text) {
    text_ = text;
    updateGeometry();
    update();
}

qreal WrappingLabel::layOut(QTextLayout& layout, qreal width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // At least 1 wide, so the layout still advances through the text when the widget has no
        // width yet.
        line.setLineWidth(qMax(1.0, width));
        line.setPosition(QPointF(0, height));
        // Each line starts where the previous one ended, and the total height is the sum of the
        // line heights.
        height += line.height();
    }
    layout.endLayout();
    return height;
}

int WrappingLabel::heightForWidth(int width) const {
    QTextLayout layout(text_);
    return qCeil(layOut(layout, width));
}

QSize WrappingLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    // Preferred width is the widest line split at newlines. For "ab\ncdef" that is the width of
    // "cdef", so the text fits without extra wrapping.
    for (const QString& line : text_.split(QLatin1Char('\n'))) widest = qMax(widest, metrics.horizontalAdvance(line));
    const int width = qCeil(widest);
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const {
    // The minimum is four average characters wide, with the height that width needs.
    const int width = qCeil(QFontMetricsF(font()).averageCharWidth() * 4);
    return {width, heightForWidth(width)};
}

void WrappingLabel::paintEvent(QPaintEvent*) {
    QTextLayout layout(text_);
    layOut(layout, width());
    QPainter painter(this);
    painter.setPen(color_);
    layout.draw(&painter, QPointF(0, 0));
}
