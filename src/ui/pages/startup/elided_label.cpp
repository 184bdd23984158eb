/*
 * Keeps the full text for the accessible name and the tool tip, and a one-line copy for measuring
 * and drawing. The copy is elided at the widget's current width each time it is painted. A resize
 * sets the tool tip to the full text only when the shown line is cut short.
 */
#include "ui/pages/startup/elided_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

namespace {
// Each break or tab becomes one space, so the length of the text does not change.
QString onOneLine(QString text) {
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text;
}
}

ElidedLabel::ElidedLabel(QString text, QFont font, QColor color, Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), line_(onOneLine(text_)), color_(std::move(color)), mode_(mode) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The whole text stays reachable where the line is cut short.
    setAccessibleName(text_);
}

QString ElidedLabel::shownText() const {
    // Elided to the current width, using the mode given at construction.
    return QFontMetricsF(font()).elidedText(line_, mode_, width(), Qt::TextSingleLine);
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    // The hint asks for the whole line, so the layout shortens it only when it has less room.
    return {qCeil(metrics.horizontalAdvance(line_)), qCeil(metrics.height())};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetricsF metrics(font());
    // The narrowest the layout may make it is three ellipsis widths.
    return {qCeil(metrics.horizontalAdvance(QStringLiteral("…"))) * 3, qCeil(metrics.height())};
}

// A shortened line shows the whole text in its help tag.
void ElidedLabel::resizeEvent(QResizeEvent*) { setToolTip(shownText() == line_ ? QString() : text_); }

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}
