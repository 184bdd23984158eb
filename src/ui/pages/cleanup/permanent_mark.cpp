/*
 * Paints the fixed tag text in bold caption2 as red text on a capsule of red at 15 % opacity. The
 * size hint is the text advance plus 5 px on each side and the font height plus 1 px above and
 * below. The size policy is fixed, so the capsule hugs the text.
 */
#include "ui/pages/cleanup/permanent_mark.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "ui/theme/fonts.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

namespace {
constexpr qreal kPadX = 5;
constexpr qreal kPadY = 1;
}

PermanentMark::PermanentMark(QWidget* parent) : QWidget(parent) {
    QFont bold = Fonts::caption2();
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Static, so the text can be read without an instance.
QString PermanentMark::text() { return QStringLiteral("DÉFINITIF"); }

QSize PermanentMark::sizeHint() const {
    const QFontMetricsF metrics(font());
    return {qCeil(metrics.horizontalAdvance(text()) + 2 * kPadX), qCeil(metrics.height() + 2 * kPadY)};
}

void PermanentMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withOpacity(SystemColor::red(), 0.15));
    // The capsule fills the widget's whole rect, whose size comes from the padded hint.
    painter.drawPath(Shapes::capsule(box));
    painter.setPen(SystemColor::red());
    painter.setFont(font());
    painter.drawText(box, Qt::AlignCenter, text());
}
