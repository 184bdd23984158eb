#pragma once
// The title of the menu-bar extra: the "sparkles" symbol and, while "menuBarShowsFree" is true and
// the disk's capacity is known, the free space. Here the extra is a tray icon, so the label is
// drawn into the icon and set as its tooltip, and follows the monitor and the setting.
#include <QObject>
#include <QPixmap>
#include <QString>

class QSystemTrayIcon;
class SystemMonitor;

class MenuBarLabel : public QObject {
    Q_OBJECT
public:
    // Draws into `icon` from now on and starts the monitor; a started monitor ignores the start.
    MenuBarLabel(SystemMonitor& monitor, QSystemTrayIcon& icon, QObject* parent = nullptr);

    // The free-space text shown now; empty when the symbol stands alone.
    QString text() const;
    // The icon's picture: the symbol, with `text` under it when not empty.
    static QPixmap picture(const QString& text);

private:
    void refresh();

    SystemMonitor& monitor_;
    QSystemTrayIcon& icon_;
    QString shown_;
    bool drawn_ = false;
};
