/*
 * Paints a single line of text, elided in the middle to the widget's current width. The elided
 * string is recomputed on each paint and tooltip request, so a resize needs no bookkeeping. The
 * size hint asks for the full text width, but the minimum is two letters around an ellipsis, so a
 * layout can squeeze it hard.
 */
#include "ui/pages/cleanup/middle_elided_label.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

MiddleElidedLabel::MiddleElidedLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString MiddleElidedLabel::shownText() const {
    // The width is read at each call; if the full text fits, the result equals text_.
    return QFontMetricsF(font()).elidedText(text_, Qt::ElideMiddle, width());
}

QSize MiddleElidedLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(text_)), qCeil(metrics.height())};
}

QSize MiddleElidedLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    // Two M's around the ellipsis is the smallest width that still shows something was cut.
    return {qCeil(metrics.horizontalAdvance(QStringLiteral("M…M"))), qCeil(metrics.height())};
}

bool MiddleElidedLabel::event(QEvent* event) {
    // The whole name shows on hover only when the row shows just its ends.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (shownText() != text_) QToolTip::showText(help->globalPos(), text_, this);
        else QToolTip::hideText();
        // True in both branches, so the base class never handles the tooltip event.
        return true;
    }
    return QWidget::event(event);
}

void MiddleElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}
