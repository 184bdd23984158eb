#pragma once
// The startup page's state: the listed launchd jobs and the result of the last disable request.
// Lives on the GUI thread, owned by the page.
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#include "core/launchd/launch_item.h"
#include "platform/system_roots.h"

class StartupModel : public QObject {
    Q_OBJECT
    // The jobs shown, in listing order; the page assigns LaunchInventory::list() itself.
    Q_PROPERTY(std::vector<LaunchItem> items READ items WRITE setItems NOTIFY itemsChanged)
    // The result of the last disable request; a null string until the first one, never cleared.
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    // Works on the real home and system folders, read anew on each request.
    explicit StartupModel(QObject* parent = nullptr);
    // Works on the given folders and commands (tests).
    explicit StartupModel(SystemRoots roots, QObject* parent = nullptr);

    const std::vector<LaunchItem>& items() const { return items_; }
    void setItems(std::vector<LaunchItem> items);
    QString message() const { return message_; }
    bool hasMessage() const { return !message_.isNull(); }

    // Disables a job of the user's own scope and says how it went in `message`; on success the
    // list is read again, so the job leaves `items`, and the move to the Trash is announced
    // (Notifier::filesRemoved). Waits for launchctl and the move to the Trash.
    void disable(const LaunchItem& item);

signals:
    void itemsChanged();
    void messageChanged();

private:
    SystemRoots roots() const;
    void setMessage(QString message);

    std::optional<SystemRoots> roots_;
    std::vector<LaunchItem> items_;
    QString message_;
};
