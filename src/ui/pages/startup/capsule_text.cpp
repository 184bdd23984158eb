/*
 * Draws a short text centred on a capsule-shaped fill. The static size and paint let other code
 * measure and draw the same capsule without a widget. The widget itself uses them for its sizeHint
 * and paintEvent, so the size it asks for and the shape it draws agree.
 */
#include "ui/pages/startup/capsule_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "ui/theme/shapes.h"

CapsuleText::CapsuleText(QString text, QFont font, QColor textColor, QColor fill, QMarginsF padding, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), textColor_(std::move(textColor)), fill_(std::move(fill)),
      padding_(padding) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    // A fixed size policy keeps the widget at its hint, the exact capsule around its text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSizeF CapsuleText::size(const QString& text, const QFont& font, const QMarginsF& padding) {
    const QFontMetricsF metrics(font);
    // For example, a text advance of 40 with padding of 8 left and right and 2 top and bottom, in
    // a font whose line is 16 high, gives a 56 by 20 capsule.
    return {metrics.horizontalAdvance(text) + padding.left() + padding.right(),
            metrics.height() + padding.top() + padding.bottom()};
}

void CapsuleText::paint(QPainter& painter, const QRectF& rect, const QString& text, const QFont& font,
                        const QColor& textColor, const QColor& fill) {
    // Saving and restoring leaves the caller's painter as it was, which matters when it is shared
    // with other drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(Shapes::capsule(rect), fill);
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(rect, Qt::AlignCenter, text);
    painter.restore();
}

QSize CapsuleText::sizeHint() const {
    const QSizeF exact = size(text_, font(), padding_);
    // Both sides are rounded up, so the text never gets less room than it measures.
    return {qCeil(exact.width()), qCeil(exact.height())};
}

void CapsuleText::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter, QRectF(rect()), text_, font(), textColor_, fill_);
}
