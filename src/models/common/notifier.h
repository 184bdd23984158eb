#pragma once
// The process-wide notifications, one signal per name, always delivered on the GUI thread.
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

signals:
    void selectModule(const QVariant& object);
    void runSmartScan();
};
