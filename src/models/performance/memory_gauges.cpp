/*
 * Turns a memory snapshot and a processor load into the four ring figures of the performance page.
 * Each figure pairs a fill fraction with a main text and a subtitle. `figures` takes the in-use
 * sum from `used`, formats fractions with `percent` and formats sizes with `bytes`, which passes
 * unsigned counts to the signed byte formatter.
 */
#include "models/performance/memory_gauges.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/files/fmt.h"
#include "platform/unsigned_math.h"

namespace MemoryGauges {

std::uint64_t used(const MemoryStats& stats) {
    using platform::addSaturating;
    return addSaturating(addSaturating(stats.app, stats.wired), stats.compressed);
}

QString percent(double fraction) {
    const double whole = std::trunc(fraction * 100);
    // A figure that is not a number (a broken sample) reads as 0 rather than as garbage.
    const long long shown = std::isfinite(whole) ? static_cast<long long>(std::clamp(whole, -1e15, 1e15)) : 0;
    return QString::number(shown) + QStringLiteral(" %");
}

QString bytes(std::uint64_t count) {
    // A count above the largest int64 value would turn negative in the cast, so it is shown as
    // that maximum instead.
    constexpr auto cap = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return QString::fromStdString(Fmt::bytes(static_cast<std::int64_t>(std::min(count, cap))));
}

std::array<GaugeFigure, 4> figures(const MemoryStats& stats, double cpu) {
    const std::uint64_t inUse = used(stats);
    const double total = static_cast<double>(stats.total);
    // A zero total would divide by zero: the in-use fill is then set to 0, and the other fills
    // divide by 1 instead.
    const double usedFraction = stats.total == 0 ? 0.0 : static_cast<double>(inUse) / total;
    const double divisor = stats.total == 0 ? 1.0 : total;
    return {{
        {QStringLiteral("Mémoire"), usedFraction, percent(usedFraction),
         bytes(inUse) + QStringLiteral(" sur ") + bytes(stats.total)},
        {QStringLiteral("Processeur"), cpu, percent(cpu), QStringLiteral("utilisé en ce moment")},
        {QStringLiteral("Applis"), static_cast<double>(stats.app) / divisor, bytes(stats.app),
         QStringLiteral("mémoire des applis")},
        {QStringLiteral("Compressée"), static_cast<double>(stats.compressed) / divisor, bytes(stats.compressed),
         QStringLiteral("mise de côté par macOS")},
    }};
}

} // namespace MemoryGauges
