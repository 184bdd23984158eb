#pragma once
// The date of the last junk clean, kept in the user defaults under "lastCleaned".
#include <optional>

#include "core/files/fmt.h"

namespace LastCleaned {
// The stored date; nothing when none is stored, the stored value is not a date, or the user
// defaults may not be read (Settings::usable).
std::optional<Date> load();
// Does nothing when the user defaults may not be written.
void store(Date when);
}
