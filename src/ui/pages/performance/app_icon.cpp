/*
 * A fixed-size square that shows the icon `source_` returns for the application's path, or a dim
 * gears symbol when there is no path or the icon yields no pixmap. setAppPath does the lookup once
 * per distinct path and stores the result in `icon_`. paintEvent picks between the two looks by
 * whether that stored icon is null.
 */
#include "ui/pages/performance/app_icon.h"

#include <QPainter>

#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

namespace {
constexpr qreal symbolInset = 5;
}

AppIcon::AppIcon(const std::optional<std::string>& appPath, IconSource source, QWidget* parent)
    : QWidget(parent), source_(std::move(source)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(side, side);
    setAppPath(appPath);
}

void AppIcon::setAppPath(const std::optional<std::string>& appPath) {
    // An unchanged path skips a repeated icon lookup and repaint.
    if (appPath == appPath_) return;
    appPath_ = appPath;
    // Cleared first, so a missing path or an empty icon falls back to the gears.
    icon_ = QIcon();
    if (appPath_) {
        QIcon icon = source_(*appPath_);
        // A desktop without an icon for it would leave a hole: the gears stand in.
        if (!icon.pixmap(QSize(side, side)).isNull()) icon_ = std::move(icon);
    }
    update();
}

void AppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF frame(0, 0, side, side);
    if (showsFileIcon()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Asks for a pixmap at the screen's pixel ratio so the icon stays sharp on high-density
        // displays.
        painter.drawPixmap(frame.toRect(), icon_.pixmap(QSize(side, side), devicePixelRatioF()));
        return;
    }
    // With a 30-point side and a 5-point inset, the gears fit a 20 by 20 box.
    const QRectF box = frame.adjusted(symbolInset, symbolInset, -symbolInset, -symbolInset);
    Symbols::paint(painter, box, QStringLiteral("gearshape.2.fill"), Palette::textDim(), box.height());
}
