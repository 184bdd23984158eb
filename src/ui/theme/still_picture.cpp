/*
 * Keeps one drawing per widget and redraws it only when the pixel size, device pixel ratio or look
 * key changes.
 */
#include "ui/theme/still_picture.h"

#include <QPainter>
#include <QWidget>

const QPixmap& StillPicture::of(const QWidget& widget, qint64 look, const std::function<void(QPainter&)>& paint) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = widget.size() * ratio;
    // Before the first call `look_` is empty and equals no key, so the first call always draws.
    if (look_ == look && picture_.size() == pixels && picture_.devicePixelRatio() == ratio) return picture_;
    picture_ = QPixmap(pixels);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    paint(painter);
    look_ = look;
    return picture_;
}
