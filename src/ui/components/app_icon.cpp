/*
 * Shows an application's icon from the IconSource, fetched once per change of path in setAppPath
 * and kept in icon_. paintEvent stretches it over the frame, or draws the gears inside the inset
 * when icon_ is empty.
 */
#include "ui/components/app_icon.h"

#include <QPainter>

#include "ui/desktop/desktop_services.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

AppIcon::AppIcon(int side, qreal inset, IconSource source, QWidget* parent)
    : QWidget(parent), side_(side), inset_(inset), source_(source ? std::move(source) : IconSource(Desktop::fileIcon)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(side_, side_);
}

void AppIcon::setAppPath(const std::optional<std::string>& appPath) {
    if (appPath == appPath_) return;
    appPath_ = appPath;
    // Cleared first, so no path, or a path with no usable icon, paints the gears rather than the
    // previous application's icon.
    icon_ = QIcon();
    if (appPath_) {
        QIcon icon = source_(*appPath_);
        // A desktop without an icon for it would leave a hole: the gears stand in.
        if (!icon.pixmap(QSize(side_, side_)).isNull()) icon_ = std::move(icon);
    }
    update();
}

void AppIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(0, 0, side_, side_);
    if (showsFileIcon()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(frame.toRect(), icon_.pixmap(QSize(side_, side_), devicePixelRatioF()));
        return;
    }
    const QRectF box = frame.adjusted(inset_, inset_, -inset_, -inset_);
    Symbols::paint(painter, box, QStringLiteral("gearshape.2.fill"), Palette::textDim(), box.height());
}
