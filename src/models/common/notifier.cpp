#include "models/common/notifier.h"

#include <QCoreApplication>
#include <QVariant>

Notifier& Notifier::shared() {
    static Notifier* instance = new Notifier;  // lives for the whole process
    return *instance;
}

void Notifier::postSelectModule(const QVariant& object) {
    QMetaObject::invokeMethod(this, [this, object] { emit selectModule(object); }, Qt::QueuedConnection);
}

void Notifier::postRunSmartScan() {
    QMetaObject::invokeMethod(this, [this] { emit runSmartScan(); }, Qt::QueuedConnection);
}
