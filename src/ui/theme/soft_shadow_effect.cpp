#include "ui/theme/soft_shadow_effect.h"

#include <QImage>
#include <QPainter>
#include <QtMath>

#include <vector>

namespace {

// The blur radius of a shadow is taken as the standard deviation of its Gaussian.
qreal sigmaFor(qreal radius) { return radius; }

// One running-sum box blur pass over `count` values spaced `stride` apart.
void boxPass(const uchar* in, uchar* out, int count, int stride, int half) {
    if (half <= 0) {
        for (int i = 0; i < count; ++i) out[i * stride] = in[i * stride];
        return;
    }
    const int width = 2 * half + 1;
    int sum = 0;
    auto at = [&](int i) { return i < 0 || i >= count ? 0 : int(in[i * stride]); };
    for (int i = -half; i <= half; ++i) sum += at(i);
    for (int i = 0; i < count; ++i) {
        out[i * stride] = uchar((sum + width / 2) / width);
        sum += at(i + half + 1) - at(i - half);
    }
}

// Three box passes in each direction approximate a Gaussian; box sizes after W. Jarosz.
std::vector<int> boxHalves(qreal sigma) {
    const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const qreal m = (12 * sigma * sigma - 3 * lower * lower - 4 * 3 * lower - 3 * 3) / (-4 * lower - 4);
    const int useLower = qRound(m);
    std::vector<int> halves;
    for (int i = 0; i < 3; ++i) halves.push_back(((i < useLower ? lower : upper) - 1) / 2);
    return halves;
}

} // namespace

QImage Blur::alphaShadow(const QImage& image, qreal sigma, const QColor& color) {
    // Worked on pixel for pixel; the shadow then takes the ratio of the image it comes from.
    QImage alpha = image.convertToFormat(QImage::Format_Alpha8);
    alpha.setDevicePixelRatio(1);
    const int w = alpha.width(), h = alpha.height();
    if (w == 0 || h == 0) return {};
    if (sigma > 0.3) {
        QImage scratch(w, h, QImage::Format_Alpha8);
        for (int half : boxHalves(sigma)) {
            for (int y = 0; y < h; ++y) boxPass(alpha.constScanLine(y), scratch.scanLine(y), w, 1, half);
            const qsizetype line = alpha.bytesPerLine();
            for (int x = 0; x < w; ++x) {
                // Columns: walk with the line stride (both images share the layout).
                boxPass(scratch.constBits() + x, alpha.bits() + x, h, int(line), half);
            }
        }
    }
    QImage shadow(w, h, QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, alpha);
    painter.end();
    shadow.setDevicePixelRatio(image.devicePixelRatio());
    return shadow;
}

SoftShadowEffect::SoftShadowEffect(std::function<SoftShadow()> look, qreal maxRadius, QPointF maxOffset,
                                   QObject* parent)
    : QGraphicsEffect(parent), look_(std::move(look)),
      margin_(std::ceil(3 * sigmaFor(maxRadius)) + std::max(std::abs(maxOffset.x()), std::abs(maxOffset.y()))) {}

QRectF SoftShadowEffect::boundingRectFor(const QRectF& rect) const {
    return rect.adjusted(-margin_, -margin_, margin_, margin_);
}

void SoftShadowEffect::draw(QPainter* painter) {
    const SoftShadow look = look_();
    const bool plain = look.color.alpha() == 0 && look.opacity >= 1 && look.scale == 1;
    if (plain) {
        drawSource(painter);
        return;
    }
    // The source comes in the painter's world coordinates without their transform, as a picture that
    // carries the device pixel ratio: it is drawn back at `offset` with that transform removed.
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::PadToEffectiveBoundingRect);
    if (pixmap.isNull()) return;

    const QTransform world = painter->worldTransform();
    const qreal worldScale = std::hypot(world.m11(), world.m12());
    const QPointF centre = world.map(sourceBoundingRect(Qt::LogicalCoordinates).center());

    painter->save();
    QTransform scaled;
    scaled.translate(centre.x(), centre.y());
    scaled.scale(look.scale, look.scale);
    scaled.translate(-centre.x(), -centre.y());
    painter->setWorldTransform(scaled);
    painter->setOpacity(painter->opacity() * look.opacity);
    if (look.color.alpha() > 0) {
        // Radius and offset are in points of the widget; the blur works on the picture's pixels.
        const qreal pixelsPerPoint = worldScale * pixmap.devicePixelRatio();
        const QImage shadow = Blur::alphaShadow(pixmap.toImage(), sigmaFor(look.radius) * pixelsPerPoint, look.color);
        painter->drawImage(QPointF(offset) + look.offset * worldScale, shadow);
    }
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}
