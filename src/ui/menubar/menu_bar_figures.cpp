/*
 * Pure helpers for the menu-bar panel. They turn byte counts, ratios, trash contents and clean
 * reports into French-style strings and colours, and decide whether an app may be quit. None of
 * them keeps any state.
 */
#include "ui/menubar/menu_bar_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/files/fmt.h"
#include "ui/theme/palette.h"

namespace MenuBarColors {
QColor green() { return Palette::rgb(0x1ED6A8); }
QColor red() { return Palette::rgb(0xFF5C6C); }
QColor pink() { return Palette::rgb(0xFF5C9E); }
QColor cyan() { return Palette::rgb(0x35D3FF); }
QColor yellow() { return Palette::rgb(0xFFC53D); }
}

namespace MenuBarFigures {

QString freeSpace(std::int64_t diskFree) {
    // Decimal gigabytes: 12 345 000 000 bytes gives "12,3 Go", while 150 000 000 000 gives "150
    // Go" with no decimal.
    const double gigabytes = double(diskFree) / 1'000'000'000.0;
    QString text = gigabytes >= 100 ? QString::asprintf("%.0f Go", gigabytes) : QString::asprintf("%.1f Go", gigabytes);
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString percent(double fraction) {
    const double hundredths = fraction * 100;
    // A fraction that is not a number (a 0/0 upstream) reads as nothing rather than as garbage.
    const long long whole = std::isfinite(hundredths) ? (long long)std::trunc(std::clamp(hundredths, -1e15, 1e15)) : 0;
    return QString::number(whole) + QStringLiteral(" %");
}

QString bytes(std::int64_t count) { return QString::fromStdString(Fmt::bytes(count)); }

QString bytes(std::uint64_t count) {
    // Counts above the signed maximum are clamped to it rather than wrapping to a negative.
    constexpr auto top = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    return bytes(std::int64_t(std::min(count, top)));
}

QColor diskColor(double usedRatio) {
    // The thresholds are strict, so exactly 0.9 is amber and exactly 0.75 is green.
    if (usedRatio > 0.9) return MenuBarColors::red();
    if (usedRatio > 0.75) return Palette::amber();
    return MenuBarColors::green();
}

std::uint64_t memoryUsed(const MemoryStats& memory) {
    std::uint64_t used = 0;
    for (std::uint64_t part : {memory.app, memory.wired, memory.compressed})
        if (__builtin_add_overflow(used, part, &used)) return std::numeric_limits<std::uint64_t>::max();
    return used;
}

double memoryRatio(const MemoryStats& memory) {
    // A zero total gives 0 instead of dividing by zero.
    if (memory.total == 0) return 0;
    return double(memoryUsed(memory)) / double(memory.total);
}

QString trashText(const std::optional<junk::TrashContents>& trash) {
    // No trash reading shows the access message, not a size.
    if (!trash) return QStringLiteral("Accès complet au disque requis");
    if (trash->isEmpty()) return QStringLiteral("Vide");
    return bytes(trash->size);
}

QuickCleanStatus quickCleanStatus(bool cleaning, const std::optional<CleanReport>& lastReport,
                                  std::optional<std::int64_t> junkSize) {
    // Precedence: a clean in progress, then a report with errors, then a successful report, then a
    // size not yet measured, then the measured size.
    if (cleaning) return {QStringLiteral("Nettoyage en cours…")};
    // The extra fields flag the error and carry the report's details.
    if (lastReport && !lastReport->errors.empty())
        return {QString::fromStdString(lastReport->failureSentence()), true,
                QString::fromStdString(lastReport->details())};
    if (lastReport) return {QStringLiteral("✓ ") + bytes(lastReport->freed) + QStringLiteral(" libérés")};
    if (!junkSize) return {QStringLiteral("Mesure en cours…")};
    return {bytes(*junkSize) + QStringLiteral(" de caches et journaux")};
}

bool canQuit(const AppUsage& app, pid_t ownPid) {
    // The pid is compared as a 32-bit value against each of the app's pids.
    const bool includesUs = std::find(app.pids.begin(), app.pids.end(), std::int32_t(ownPid)) != app.pids.end();
    // Quittable only when the app is marked as the user's, does not include this process and has a
    // known path.
    return app.isMine && !includesUs && app.appPath.has_value();
}

} // namespace MenuBarFigures
