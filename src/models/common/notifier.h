#pragma once
// The process-wide notifications, one signal per name, always delivered on the GUI thread; each
// may be posted from any thread.
#include <QObject>
#include <QString>

class Notifier : public QObject {
    Q_OBJECT
public:
    static Notifier& shared();

    // "TessoraSelectModule": the object is a module's raw value, or anything else.
    void postSelectModule(const QVariant& object);
    // "TessoraRunSmartScan"
    void postRunSmartScan();
    // Files were moved to the Trash or deleted for good from a page: the measured junk and Trash
    // are out of date.
    void postFilesRemoved();

signals:
    void selectModule(const QVariant& object);
    void runSmartScan();
    void filesRemoved();
};
