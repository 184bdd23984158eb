#pragma once
// The date of the last junk clean, kept in the user defaults under "lastCleaned".
#include <optional>

#include "core/files/fmt.h"

namespace LastCleaned {
// The stored date; nothing when none is stored or the stored value is not a date.
std::optional<Date> load();
void store(Date when);
}
