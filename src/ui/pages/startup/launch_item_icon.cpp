/*
 * Shows a launch item as a square icon. When the item's program lies inside an app bundle that
 * exists, and the desktop gives an icon with a pixmap for it, that file icon is drawn. Otherwise a
 * gear symbol is drawn, a double gear for daemon-scope items. The choice is made once, at
 * construction.
 */
#include "ui/pages/startup/launch_item_icon.h"

#include <QPainter>
#include <sys/stat.h>

#include "ui/theme/palette.h"
#include "ui/theme/symbols.h"

namespace {
constexpr qreal symbolInset = 6;
}

LaunchItemIcon::LaunchItemIcon(const LaunchItem& item, const std::function<QIcon(const std::string&)>& fileIcon,
                               QWidget* parent)
    : QWidget(parent),
      symbol_(item.scope == LaunchItem::Scope::daemon ? QStringLiteral("gearshape.2.fill")
                                                      : QStringLiteral("gearshape.fill")) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Fixed to the square `side`, whichever picture is drawn.
    setFixedSize(side, side);
    if (auto bundle = existingBundle(item.program)) {
        QIcon icon = fileIcon(*bundle);
        // A desktop without an icon for it would leave a hole: the gear stands in.
        if (!icon.pixmap(QSize(side, side)).isNull()) icon_ = std::move(icon);
    }
}

std::optional<std::string> LaunchItemIcon::existingBundle(const std::string& program) {
    // The bundle ends at the first ".app/". For example,
    // "/Applications/Tool.app/Contents/MacOS/tool" gives "/Applications/Tool.app".
    const auto found = program.find(".app/");
    if (found == std::string::npos) return std::nullopt;
    std::string bundle = program.substr(0, found) + ".app";
    struct stat info;
    // A path that cannot be stat'ed, whether missing or unreadable, gives no bundle, and the gear
    // is drawn.
    if (::stat(bundle.c_str(), &info) != 0) return std::nullopt;
    return bundle;
}

void LaunchItemIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF frame(0, 0, side, side);
    if (showsFileIcon()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The pixmap is asked for at the screen's pixel ratio, so it stays sharp on dense screens.
        painter.drawPixmap(frame.toRect(), icon_.pixmap(QSize(side, side), devicePixelRatioF()));
        return;
    }
    // The symbol scaled to fit the frame less its inset.
    const QRectF box = frame.adjusted(symbolInset, symbolInset, -symbolInset, -symbolInset);
    Symbols::paint(painter, box, symbol_, Palette::textDim(), box.height());
}
