/*
 * Wraps a paint function in a QIcon engine, so every pixmap or direct paint request calls the
 * function at the size asked.
 */
#include "ui/theme/drawn_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace {

class DrawnIconEngine : public QIconEngine {
public:
    DrawnIconEngine(DrawnIcon::Paint paint, QList<QSize> sizes) : paint_(std::move(paint)), sizes_(std::move(sizes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // Save and restore leave the caller's painter as it was before the hints were set.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::TextAntialiasing);
        paint_(*painter, QRectF(rect));
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }

    // `size` is in device pixels; the drawing works in points, `scale` device pixels each.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        if (size.isEmpty()) return pixmap;
        // A scale of 0 or less is taken as 1. Example: 44×44 device pixels at scale 2 gives a
        // 22×22-point box.
        const qreal ratio = scale > 0 ? scale : 1;
        pixmap.setDevicePixelRatio(ratio);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint_(painter, QRectF(QPointF(), QSizeF(size) / ratio));
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return sizes_; }
    // Any size can be drawn, so the size asked for is the size given.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new DrawnIconEngine(paint_, sizes_); }
    QString key() const override { return QStringLiteral("tessora-drawn"); }

private:
    DrawnIcon::Paint paint_;
    QList<QSize> sizes_;
};

} // namespace

QIcon DrawnIcon::make(Paint paint, QList<QSize> sizes) {
    // QIcon takes ownership of the engine, and its copies go through clone.
    return QIcon(new DrawnIconEngine(std::move(paint), std::move(sizes)));
}
