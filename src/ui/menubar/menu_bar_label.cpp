/*
 * Keeps the tray icon's picture and tooltip in step with the free-space setting and the monitor's
 * disk figures. The constructor connects the setting and both disk signals to refresh, draws once,
 * then starts the monitor. refresh computes text() and rebuilds the icon only when that text
 * differs from the one last shown. icon() hands paint to DrawnIcon for every tray size; paint lays
 * the violet plate, then either the symbol alone or the symbol above the text, shrunk to fit
 * textRect.
 */
#include "ui/menubar/menu_bar_label.h"

#include <QPainter>
#include <QPen>
#include <QSystemTrayIcon>

#include "models/monitor/system_monitor.h"
#include "models/preferences/preferences.h"
#include "ui/components/tabular_text.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/theme/drawn_icon.h"
#include "ui/theme/fonts.h"
#include "ui/theme/module.h"
#include "ui/theme/palette.h"
#include "ui/theme/shapes.h"
#include "ui/theme/symbols.h"

namespace {
// The sizes trays draw their icons at, in points.
const QList<QSize> kTraySizes{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};

// The program's own deep violet: white on it keeps a contrast above 10:1 whatever the panel.
QColor plateColour() { return Module(Module::smartScan).deep(); }
}

MenuBarLabel::MenuBarLabel(SystemMonitor& monitor, QSystemTrayIcon& icon, QObject* parent)
    : QObject(parent), monitor_(monitor), icon_(icon) {
    connect(&Preferences::shared(), &Preferences::menuBarShowsFreeChanged, this, &MenuBarLabel::refresh);
    connect(&monitor_, &SystemMonitor::diskFreeChanged, this, &MenuBarLabel::refresh);
    connect(&monitor_, &SystemMonitor::diskTotalChanged, this, &MenuBarLabel::refresh);
    // The first refresh runs before the monitor starts, so the tray has a picture and a tooltip
    // before any figure is published.
    refresh();
    monitor_.start();
}

QString MenuBarLabel::text() const {
    // A capacity of zero or less counts as not known yet; the empty result makes paint draw the
    // symbol alone.
    if (!Preferences::shared().menuBarShowsFree() || monitor_.diskTotal() <= 0) return {};
    return MenuBarFigures::freeSpace(monitor_.diskFree());
}

void MenuBarLabel::refresh() {
    const QString now = text();
    // The monitor publishes every 2 s; the picture is redrawn only when its text changes.
    if (drawn_ && now == shown_) return;
    // drawn_ lets the first call through, since an empty text would otherwise match the initially
    // empty shown_ and nothing would be drawn.
    drawn_ = true;
    shown_ = now;
    icon_.setIcon(icon(now));
    icon_.setToolTip(now.isEmpty() ? QStringLiteral("Tessora") : now);
}

QIcon MenuBarLabel::icon(const QString& text) {
    // The lambda keeps its own copy of text, because the drawing runs for each tray size after
    // this function has returned.
    return DrawnIcon::make([text](QPainter& painter, const QRectF& box) { paint(painter, box, text); }, kTraySizes);
}

QRectF MenuBarLabel::textRect(const QRectF& box) {
    const qreal side = std::min(box.width(), box.height());
    // For a 22-point box: side 22, so the band is 19.8 wide and 9.24 tall, starting 0.44 below the
    // centre, just under the symbol's upper band.
    return QRectF(box.center().x() - side * 0.45, box.center().y() + side * 0.02, side * 0.9, side * 0.42);
}

void MenuBarLabel::paint(QPainter& p, const QRectF& box, const QString& text) {
    const qreal side = std::min(box.width(), box.height());
    const QRectF square(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
    p.setPen(QPen(Palette::withOpacity(Qt::white, 0.3), side / 32));
    p.setBrush(plateColour());
    // The outline is inset by half its pen width (side/64 against side/32), so the whole stroke
    // stays inside the square.
    p.drawPath(Shapes::continuousRect(square.adjusted(side / 64, side / 64, -side / 64, -side / 64), side * 0.22));
    if (text.isEmpty()) {
        Symbols::paint(p, square, QStringLiteral("sparkles"), Qt::white, side * 0.6);
        return;
    }
    const QRectF upper(square.left(), square.top() + side * 0.06, side, side * 0.46);
    Symbols::paint(p, upper, QStringLiteral("sparkles"), Qt::white, side * 0.34);
    // The text takes the lower half, as large as fits its width.
    const QRectF lower = textRect(box);
    QFont font = Fonts::system(lower.height(), QFont::Bold);
    // Starts at the band's height and steps down by side/64 (0.34 at 22 points) until the text
    // fits; if none fits, the last size tried, just above 1, stays.
    for (qreal size = lower.height(); size > 1; size -= side / 64) {
        Fonts::setSize(font, size);
        if (TabularText::width(font, text) <= lower.width()) break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    TabularText::paint(p, lower, Qt::AlignCenter, text);
}
