#pragma once
// Display formatting shared by every page: French dates and byte counts.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

using Date = std::chrono::system_clock::time_point;

namespace Fmt {
// French medium date ("16 déc. 2026"), or "—" when there is no date.
std::string date(std::optional<Date> date);
// Byte count in file style, decimal units, in French: "Zéro Ko", "12 octets", "340 Ko", "1,2 Mo", "3,45 Go".
std::string bytes(std::int64_t count);
}
