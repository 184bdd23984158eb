/*
 * Paints a fixed-height track and a filled capsule whose length is `rss_` as a share of `maxRSS_`
 * across the widget's width. setAmount stores new figures but repaints only when the end would
 * move by half a device pixel or more. The comparison uses `drawnFill_`, the width paintEvent last
 * used, so the two methods depend on each other through that field. Its initial -1 makes the first
 * update always repaint.
 */
#include "ui/pages/performance/memory_bar.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"

MemoryBar::MemoryBar(std::uint64_t rss, std::uint64_t maxRSS, const QColor& color, QWidget* parent)
    : QWidget(parent), rss_(rss), maxRSS_(maxRSS), color_(color) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MemoryBar::setAmount(std::uint64_t rss, std::uint64_t maxRSS) {
    rss_ = rss;
    maxRSS_ = maxRSS;
    // The list refreshes every few seconds with slightly different figures: a bar whose end would
    // not move by half a pixel is left as drawn.
    if (std::abs(fillWidth() - drawnFill_) * devicePixelRatioF() >= 0.5) update();
}

void MemoryBar::setColor(const QColor& color) {
    // The same colour skips the repaint.
    if (color == color_) return;
    color_ = color;
    update();
}

qreal MemoryBar::fillWidth(qreal trackWidth, std::uint64_t rss, std::uint64_t maxRSS) {
    // A maxRSS of 0 is raised to 1, so the division cannot be by zero.
    const double scale = static_cast<double>(std::max<std::uint64_t>(maxRSS, 1));
    // On a 200-point track, 300 MB of 1200 MB fills 50 points; 1 MB computes about 0.17 and is
    // raised to the 4-point stub.
    return std::max(minimumFill, trackWidth * (static_cast<double>(rss) / scale));
}

QSize MemoryBar::sizeHint() const { return {100, height}; }

void MemoryBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(rect());
    painter.fillPath(Shapes::capsule(track), Palette::withOpacity(Qt::white, 0.08));
    // Records the width painted, which setAmount compares against.
    drawnFill_ = fillWidth();
    const QRectF fill(track.topLeft(), QSizeF(drawnFill_, track.height()));
    // The gradient runs across the fill only, so its full colour always sits at the fill's end,
    // whatever the length.
    QLinearGradient shade(fill.topLeft(), fill.topRight());
    shade.setColorAt(0, Palette::withOpacity(color_, 0.7));
    shade.setColorAt(1, color_);
    painter.fillPath(Shapes::capsule(fill), shade);
}
