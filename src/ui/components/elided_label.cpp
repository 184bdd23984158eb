#include "ui/components/elided_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

#include "core/files/display_name.h"
#include "ui/components/reasons_focus.h"

ElidedLabel::ElidedLabel(const QFont& font, const QColor& color, Qt::TextElideMode mode, QWidget* parent)
    : QWidget(parent), color_(color), mode_(mode) {
    setFont(font);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    line_ = QString::fromStdString(Text::oneLine(text.toStdString()));
    // The whole line stays reachable where it is cut short.
    setAccessibleName(line_);
    refreshToolTip();
    updateGeometry();
    update();
}

QString ElidedLabel::shownText() const {
    return QFontMetricsF(font()).elidedText(line_, mode_, width(), Qt::TextSingleLine);
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(line_)), qCeil(metrics.height())};
}

QSize ElidedLabel::minimumSizeHint() const {
    // Room for a letter on each side of the ellipsis, never more than the whole line needs.
    const QFontMetricsF metrics(font());
    const int shortest = qCeil(metrics.horizontalAdvance(QStringLiteral("M…M")));
    return {qMin(shortest, sizeHint().width()), qCeil(metrics.height())};
}

void ElidedLabel::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

void ElidedLabel::setDetails(const QString& details) {
    if (details == details_) return;
    details_ = details;
    refreshToolTip();
    // Details are reasons: the keyboard reaches them too.
    ReasonsFocus::offer(this, details_, [](const QWidget* label) {
        const auto* line = static_cast<const ElidedLabel*>(label);
        return ReasonsFocus::aroundText(line, line->shownText(), Qt::AlignLeft | Qt::AlignVCenter);
    });
}

void ElidedLabel::refreshToolTip() {
    // Details are converted so that names in them are never read as markup, and long lines wrap.
    if (!details_.isEmpty()) setToolTip(Qt::convertFromPlainText(details_, Qt::WhiteSpaceNormal));
    else if (shownText() == line_) setToolTip(QString());
    // A shortened line whole, unless the tooltip would read it as markup (a name chosen by others).
    else setToolTip(Qt::mightBeRichText(line_) ? Qt::convertFromPlainText(line_, Qt::WhiteSpaceNormal) : line_);
}

void ElidedLabel::resizeEvent(QResizeEvent*) { refreshToolTip(); }

bool ElidedLabel::event(QEvent* event) {
    // A hidden label gets its last resize only when shown: the tooltip is checked once more when asked for.
    if (event->type() == QEvent::ToolTip) refreshToolTip();
    return QWidget::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}
