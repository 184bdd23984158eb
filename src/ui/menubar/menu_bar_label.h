#pragma once
// The title of the menu-bar extra: the "sparkles" symbol and, while "menuBarShowsFree" is true and
// the disk's capacity is known, the free space. Here the extra is a tray icon, so the label is
// drawn into the icon and set as its tooltip, and follows the monitor and the setting. The icon is
// drawn anew at each size and pixel ratio the tray asks for, on a dark plate so that its white figures
// read on light panels as on dark ones.
#include <QIcon>
#include <QObject>
#include <QRectF>
#include <QString>

class QPainter;

class QSystemTrayIcon;
class SystemMonitor;

class MenuBarLabel : public QObject {
    Q_OBJECT
public:
    // Draws into `icon` from now on and starts the monitor; a started monitor ignores the start.
    MenuBarLabel(SystemMonitor& monitor, QSystemTrayIcon& icon, QObject* parent = nullptr);

    // The free-space text shown now; empty when the symbol stands alone.
    QString text() const;
    // The icon: the symbol, with `text` under it when not empty.
    static QIcon icon(const QString& text);
    static void paint(QPainter& painter, const QRectF& box, const QString& text);
    // Where `paint` puts the text in `box`.
    static QRectF textRect(const QRectF& box);

private:
    void refresh();

    SystemMonitor& monitor_;
    QSystemTrayIcon& icon_;
    QString shown_;
    bool drawn_ = false;
};
