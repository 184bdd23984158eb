/*
 * Looks up and draws application icons. lookUp asks the desktop for a bundle's icon on each call.
 * paint draws that icon, or, when it is null, a rounded translucent tile with a window symbol.
 * AppIconView looks up the icon for one path and repaints it at its fixed size.
 */
#include "ui/pages/uninstaller/app_icon.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/desktop/desktop_services.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbols.h"

namespace UninstallerPage {

namespace BundleIcon {

QIcon lookUp(const std::string& path) { return Desktop::fileIcon(path); }

void paint(QPainter& painter, const QRectF& box, const QIcon& icon) {
    if (!icon.isNull()) {
        icon.paint(&painter, box.toAlignedRect(), Qt::AlignCenter);
        return;
    }
    // save and restore keep the antialiasing and the shape settings from leaking into the caller's
    // painter, which the row delegate reuses for the rest of its row.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The tile is inset 6% on each side. A 64-pixel box gives a 3.84-pixel inset and a 56.32-pixel
    // tile, with a corner radius of about 12.4 and a symbol about 28 wide.
    const QRectF tile = box.adjusted(box.width() * 0.06, box.height() * 0.06, -box.width() * 0.06, -box.height() * 0.06);
    QLinearGradient shade(tile.topLeft(), tile.bottomRight());
    shade.setColorAt(0, Palette::withOpacity(Qt::white, 0.2));
    shade.setColorAt(1, Palette::withOpacity(Qt::white, 0.08));
    Shapes::fillAndStrokeInside(painter, tile, tile.width() * 0.22, shade, Palette::withOpacity(Qt::white, 0.14));
    Symbols::paint(painter, tile, QStringLiteral("macwindow"), Palette::withOpacity(Qt::white, 0.75), tile.width() * 0.5);
    painter.restore();
}

} // namespace BundleIcon

AppIconView::AppIconView(int side, QWidget* parent) : QWidget(parent), side_(side) {
    setFixedSize(side, side);
}

void AppIconView::setPath(const std::string& path) {
    // Repeating the same non-empty path skips the lookup; an empty path is looked up again each
    // time.
    if (path == path_ && !path_.empty()) return;
    path_ = path;
    icon_ = BundleIcon::lookUp(path);
    update();
}

void AppIconView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BundleIcon::paint(painter, QRectF(rect()), icon_);
}

} // namespace UninstallerPage
