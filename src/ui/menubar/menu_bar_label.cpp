#include "ui/menubar/menu_bar_label.h"

#include <QPainter>
#include <QSystemTrayIcon>

#include "models/monitor/system_monitor.h"
#include "models/preferences/preferences.h"
#include "ui/components/tabular_text.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/theme/fonts.h"
#include "ui/theme/symbols.h"

namespace {
constexpr int side = 64;  // drawn large; the tray scales it to its own size
}

MenuBarLabel::MenuBarLabel(SystemMonitor& monitor, QSystemTrayIcon& icon, QObject* parent)
    : QObject(parent), monitor_(monitor), icon_(icon) {
    connect(&Preferences::shared(), &Preferences::menuBarShowsFreeChanged, this, &MenuBarLabel::refresh);
    connect(&monitor_, &SystemMonitor::diskFreeChanged, this, &MenuBarLabel::refresh);
    connect(&monitor_, &SystemMonitor::diskTotalChanged, this, &MenuBarLabel::refresh);
    refresh();
    monitor_.start();
}

QString MenuBarLabel::text() const {
    if (!Preferences::shared().menuBarShowsFree() || monitor_.diskTotal() <= 0) return {};
    return MenuBarFigures::freeSpace(monitor_.diskFree());
}

void MenuBarLabel::refresh() {
    const QString now = text();
    // The monitor publishes every 2 s; the picture is redrawn only when its text changes.
    if (drawn_ && now == shown_) return;
    drawn_ = true;
    shown_ = now;
    icon_.setIcon(QIcon(picture(now)));
    icon_.setToolTip(now.isEmpty() ? QStringLiteral("Tessora") : now);
}

QPixmap MenuBarLabel::picture(const QString& text) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (text.isEmpty()) {
        Symbols::paint(p, QRectF(0, 0, side, side), QStringLiteral("sparkles"), Qt::white, side * 0.78);
        return pixmap;
    }
    Symbols::paint(p, QRectF(0, 0, side, side * 0.5), QStringLiteral("sparkles"), Qt::white, side * 0.4);
    // The text takes the lower half, as large as fits the width.
    QFont font = Fonts::system(side * 0.4, QFont::Bold);
    for (qreal size = side * 0.4; size > 6; size -= 1) {
        Fonts::setSize(font, size);
        if (TabularText::width(font, text) <= side) break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    TabularText::paint(p, QRectF(0, side * 0.5, side, side * 0.5), Qt::AlignCenter, text);
    return pixmap;
}
