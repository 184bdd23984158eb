/*
 * Draws the program's own icon once at six pixel sizes and hands it out. A fixed square widget
 * shows whichever icon the application reports, scaled to the screen's pixel ratio.
 */
#include "ui/theme/brand_mark.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include "ui/theme/module.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbols.h"

namespace {
QPixmap drawIcon(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const Module brand = Module::smartScan;
    // The drawn tile leaves the usual desktop-icon margin around it.
    const qreal margin = side * 0.08;
    // At side 256 the margin is 20.48, so the tile is 215.04 wide with corners of about 48.4.
    const QRectF tile(margin, margin, side - 2 * margin, side - 2 * margin);
    const QPainterPath shape = Shapes::continuousRect(tile, tile.width() * 0.225);
    QLinearGradient shade(tile.topLeft(), tile.bottomRight());
    shade.setColorAt(0, brand.accent());
    shade.setColorAt(1, brand.deep());
    painter.fillPath(shape, shade);
    // A soft white highlight centred three quarters along the top edge, fading out over 0.8 of the
    // tile's width.
    QRadialGradient glow(QPointF(tile.left() + tile.width() * 0.75, tile.top()), tile.width() * 0.8);
    glow.setColorAt(0, Palette::withOpacity(Qt::white, 0.35));
    glow.setColorAt(1, Palette::withOpacity(Qt::white, 0));
    painter.fillPath(shape, glow);
    Symbols::paint(painter, tile, "sparkles", Qt::white, tile.width() * 0.5, QFont::DemiBold);
    return pixmap;
}
}

BrandMark::BrandMark(qreal size, QWidget* parent) : QWidget(parent), size_(size) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Rounded up so a fractional side is not clipped: 40.5 gives 41.
    setFixedSize(qCeil(size), qCeil(size));
}

QIcon BrandMark::applicationIcon() {
    // Built on the first call and shared afterwards; each size is drawn directly, not scaled from
    // another.
    static const QIcon icon = [] {
        QIcon drawn;
        for (int side : {16, 32, 64, 128, 256, 512}) drawn.addPixmap(drawIcon(side));
        return drawn;
    }();
    return icon;
}

QIcon BrandMark::currentIcon() {
    const QIcon reported = QGuiApplication::windowIcon();
    return reported.isNull() ? applicationIcon() : reported;
}

QSize BrandMark::sizeHint() const { return QSize(qCeil(size_), qCeil(size_)); }

void BrandMark::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal ratio = devicePixelRatioF();
    const int side = qCeil(size_ * ratio);
    // The pixmap is asked for in device pixels at ratio 1, e.g. side 40 on a ratio-2 screen gives
    // 80, then drawn into the 40-point square.
    QPixmap pixmap = currentIcon().pixmap(QSize(side, side), 1.0);
    // Stretched to fill the square whatever size the icon offers.
    painter.drawPixmap(QRectF(0, 0, size_, size_), pixmap, QRectF(pixmap.rect()));
}
