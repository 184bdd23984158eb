#pragma once
// The menu-bar extra as a system-tray icon: present while "showMenuBarExtra" is true (and the
// desktop has a tray), removed at once when it turns false. The free disk space is drawn into the
// icon and set as its tooltip while "menuBarShowsFree" is true and the capacity is known.
#include <QObject>
#include <QPixmap>
#include <functional>
#include <memory>

class QMenu;
class QSystemTrayIcon;
class SystemMonitor;

class TrayController : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> openMain;
        std::function<void()> openSettings;
        std::function<void()> quit;
    };

    TrayController(SystemMonitor& monitor, bool trayAvailable, Actions actions, QObject* parent = nullptr);
    ~TrayController() override;

    // The tray icon while the extra is present, else none.
    QSystemTrayIcon* icon() const { return icon_.get(); }
    // The free-space text the extra shows now; empty when it shows the symbol alone.
    QString label() const;
    // The icon's picture: the symbol, with `text` under it when not empty.
    static QPixmap picture(const QString& text);

private:
    void follow();
    void refresh();

    SystemMonitor& monitor_;
    bool trayAvailable_;
    Actions actions_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};
