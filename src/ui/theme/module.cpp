/*
 * Keeps one table row per module, in Module::Case order, so every accessor indexes the table by
 * value(). fromRawValue searches the names linearly, and hashing goes through the case name.
 */
#include "ui/theme/module.h"

#include <QHashFunctions>

#include "ui/theme/palette.h"

namespace {
// Titles are read as UTF-8 and the other strings as Latin-1, since only the titles carry accented
// letters.
struct ModuleInfo {
    const char* rawValue;
    const char* title;
    const char* icon;
    unsigned accent;
    unsigned deep;
};

// Indexed by Module::Case.
constexpr ModuleInfo kModules[] = {
    {"smartScan", "Analyse intelligente", "sparkles", 0x8B6CFF, 0x2A1670},
    {"cleanup", "Nettoyage", "trash.circle.fill", 0x1ED6A8, 0x063F3A},
    {"largeFiles", "Gros fichiers", "shippingbox.fill", 0xFF8A3D, 0x4A1E0C},
    {"duplicates", "Doublons", "square.on.square.fill", 0xFF5C9E, 0x4D0F33},
    {"uninstaller", "Désinstallation", "xmark.app.fill", 0x4D9BFF, 0x0D2A5C},
    {"startup", "Démarrage", "power.circle.fill", 0xFFC53D, 0x43320A},
    {"performance", "Performances", "bolt.fill", 0x35D3FF, 0x063A4F},
};

// Indexes by the enum's integer value, so the rows must stay in Case order with exactly one row
// per case.
const ModuleInfo& info(Module module) { return kModules[module.value()]; }
}

const std::array<Module, 7>& Module::allCases() {
    static const std::array<Module, 7> all = {smartScan, cleanup, largeFiles, duplicates,
                                              uninstaller, startup, performance};
    return all;
}

// Uses an exact, case-sensitive match on the raw value; an empty or unknown string gives nullopt.
std::optional<Module> Module::fromRawValue(QStringView raw) {
    for (Module module : allCases())
        if (raw == QLatin1StringView(info(module).rawValue)) return module;
    return std::nullopt;
}

QString Module::rawValue() const { return QString::fromLatin1(info(*this).rawValue); }
QString Module::title() const { return QString::fromUtf8(info(*this).title); }
QString Module::icon() const { return QString::fromLatin1(info(*this).icon); }
QColor Module::accent() const { return Palette::rgb(info(*this).accent); }
QColor Module::deep() const { return Palette::rgb(info(*this).deep); }

// Equal modules share a case name, so they hash alike for any seed.
size_t qHash(Module module, size_t seed) noexcept { return qHash(module.rawValue(), seed); }
