#include "models/monitor/last_cleaned_store.h"

#include <QDateTime>
#include <QTimeZone>
#include <chrono>

#include "models/common/settings.h"

namespace LastCleaned {

std::optional<Date> load() {
    if (!Settings::usable()) return std::nullopt;
    auto settings = Settings::open();
    if (!settings->contains(Settings::lastCleaned)) return std::nullopt;
    const QVariant value = settings->value(Settings::lastCleaned);
    // Only a date counts: a string or a number left there by something else is not one.
    if (value.typeId() != QMetaType::QDateTime) return std::nullopt;
    const QDateTime when = value.toDateTime();
    if (!when.isValid()) return std::nullopt;
    return Date(std::chrono::milliseconds(when.toMSecsSinceEpoch()));
}

void store(Date when) {
    if (!Settings::usable()) return;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch());
    Settings::open()->setValue(Settings::lastCleaned, QDateTime::fromMSecsSinceEpoch(ms.count(), QTimeZone::utc()));
}

} // namespace LastCleaned
