#include "models/common/settings.h"

namespace Settings {

std::unique_ptr<QSettings> open() { return std::make_unique<QSettings>("Tessora", "Tessora"); }

bool flag(const char* key, bool fallback) {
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

void setFlag(const char* key, bool value) { open()->setValue(key, value); }

}
