#include "models/common/settings.h"

#include <QFile>
#include <QStandardPaths>
#include <atomic>
#include <unistd.h>

#include "platform/own_place.h"

namespace Settings {

std::unique_ptr<QSettings> open() { return std::make_unique<QSettings>("Tessora", "Tessora"); }

bool usable() {
    // Where QSettings keeps the native format on this system: the organisation's folder in the
    // XDG configuration folder. A folder not made yet is made by QSettings inside a folder that
    // passed, so it is the user's too.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tessora";
    const platform::OwnPlace place = platform::holdOwnPlace(QFile::encodeName(folder).toStdString(), ::getuid());
    static std::atomic_bool told = false;
    place.tellUnsafeOnce(told, "réglages ni lus ni enregistrés");
    return !place.unsafe();
}

bool flag(const char* key, bool fallback) {
    if (!usable()) return fallback;
    auto s = open();
    if (!s->contains(key)) return fallback;
    QVariant v = s->value(key);
    if (v.typeId() == QMetaType::Bool) return v.toBool();
    // The native format stores Booleans as text.
    QString text = v.toString().toLower();
    if (text == "true") return true;
    if (text == "false") return false;
    return fallback;
}

void setFlag(const char* key, bool value) {
    if (usable()) open()->setValue(key, value);
}

}
