#include "models/common/notifier.h"

#include <QCoreApplication>
#include <QVariant>

Notifier& Notifier::shared() {
    static Notifier* instance = [] {
        auto* notifier = new Notifier;  // lives for the whole process
        // Posts are delivered on the GUI thread, whichever thread asked first.
        if (QCoreApplication* app = QCoreApplication::instance()) notifier->moveToThread(app->thread());
        return notifier;
    }();
    return *instance;
}

void Notifier::postSelectModule(const QVariant& object) {
    QMetaObject::invokeMethod(this, [this, object] { emit selectModule(object); }, Qt::QueuedConnection);
}

void Notifier::postRunSmartScan() {
    QMetaObject::invokeMethod(this, [this] { emit runSmartScan(); }, Qt::QueuedConnection);
}

void Notifier::postFilesRemoved() {
    QMetaObject::invokeMethod(this, [this] { emit filesRemoved(); }, Qt::QueuedConnection);
}
