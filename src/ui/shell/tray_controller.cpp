#include "ui/shell/tray_controller.h"

#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

#include "models/monitor/system_monitor.h"
#include "models/preferences/preferences.h"
#include "ui/shell/tray_text.h"
#include "ui/theme/fonts.h"
#include "ui/theme/symbols.h"

namespace {
constexpr int side = 64;  // drawn large; the tray scales it to its own size
}

TrayController::TrayController(SystemMonitor& monitor, bool trayAvailable, Actions actions, QObject* parent)
    : QObject(parent), monitor_(monitor), trayAvailable_(trayAvailable), actions_(std::move(actions)) {
    const Preferences& prefs = Preferences::shared();
    connect(&prefs, &Preferences::showMenuBarExtraChanged, this, &TrayController::follow);
    connect(&prefs, &Preferences::menuBarShowsFreeChanged, this, &TrayController::refresh);
    connect(&monitor_, &SystemMonitor::diskFreeChanged, this, &TrayController::refresh);
    connect(&monitor_, &SystemMonitor::diskTotalChanged, this, &TrayController::refresh);
    follow();
}

TrayController::~TrayController() = default;

QString TrayController::label() const {
    if (!Preferences::shared().menuBarShowsFree() || monitor_.diskTotal() <= 0) return {};
    return TrayText::freeSpace(monitor_.diskFree());
}

void TrayController::follow() {
    const bool wanted = trayAvailable_ && Preferences::shared().showMenuBarExtra();
    if (!wanted) {
        icon_.reset();
        menu_.reset();
        return;
    }
    if (icon_) return;

    menu_ = std::make_unique<QMenu>();
    menu_->addAction(QStringLiteral("Ouvrir Tessora"), this, [this] { if (actions_.openMain) actions_.openMain(); });
    menu_->addAction(QStringLiteral("Réglages…"), this, [this] { if (actions_.openSettings) actions_.openSettings(); });
    menu_->addSeparator();
    menu_->addAction(QStringLiteral("Quitter Tessora"), this, [this] { if (actions_.quit) actions_.quit(); });

    icon_ = std::make_unique<QSystemTrayIcon>();
    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if ((reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) && actions_.openMain)
            actions_.openMain();
    });
    refresh();
    icon_->show();
    // The extra starts the monitor when it first shows; a started monitor ignores this.
    monitor_.start();
}

void TrayController::refresh() {
    if (!icon_) return;
    const QString text = label();
    icon_->setIcon(QIcon(picture(text)));
    icon_->setToolTip(text.isEmpty() ? QStringLiteral("Tessora") : text);
}

QPixmap TrayController::picture(const QString& text) {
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
    const QRectF band(0, side * 0.5, side, side * 0.5);
    for (qreal size = side * 0.4; size > 6; size -= 1) {
        Fonts::setSize(font, size);
        if (QFontMetricsF(font).horizontalAdvance(text) <= side) break;
    }
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(band, Qt::AlignCenter, text);
    return pixmap;
}
