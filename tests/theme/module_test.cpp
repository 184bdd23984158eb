/*
 * Pins down the Module value type: its seven cases in sidebar order, and each case's raw string,
 * French title, symbol name and two colours. It also covers exact-match parsing of raw strings,
 * the default value, equality and hashing. kTable is the one expected table, indexed in the same
 * order as Module::allCases(), and the parsing tests reuse its raw column.
 */
#include "ui/theme/module.h"

#include <QSet>

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

// One expected row. accent and deep are full-alpha ARGB values, compared against QColor::rgba().
struct ModuleRow {
    Module module;
    const char* raw;
    const char* title;
    const char* icon;
    QRgb accent;
    QRgb deep;
};

const ModuleRow kTable[] = {
    {Module::smartScan, "smartScan", "Analyse intelligente", "sparkles", 0xFF8B6CFF, 0xFF2A1670},
    {Module::cleanup, "cleanup", "Nettoyage", "trash.circle.fill", 0xFF1ED6A8, 0xFF063F3A},
    {Module::largeFiles, "largeFiles", "Gros fichiers", "shippingbox.fill", 0xFFFF8A3D, 0xFF4A1E0C},
    {Module::duplicates, "duplicates", "Doublons", "square.on.square.fill", 0xFFFF5C9E, 0xFF4D0F33},
    {Module::uninstaller, "uninstaller", "Désinstallation", "xmark.app.fill", 0xFF4D9BFF, 0xFF0D2A5C},
    {Module::startup, "startup", "Démarrage", "power.circle.fill", 0xFFFFC53D, 0xFF43320A},
    {Module::performance, "performance", "Performances", "bolt.fill", 0xFF35D3FF, 0xFF063A4F},
};

TEST(ModuleTable, EveryModuleInSidebarOrderWithItsTitleSymbolAndColours) {
    const auto& all = Module::allCases();
    // The sizes are checked first so that the indexed loop below cannot read past either list.
    ASSERT_EQ(std::size(kTable), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const ModuleRow& row = kTable[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(all[i], row.module);
        EXPECT_EQ(all[i].rawValue(), QString::fromLatin1(row.raw));
        // id() must be exactly the raw value.
        EXPECT_EQ(all[i].id(), all[i].rawValue());
        // Titles hold accented letters, so they are decoded as UTF-8, while the ASCII raw and icon
        // strings use Latin-1.
        EXPECT_EQ(all[i].title(), QString::fromUtf8(row.title));
        EXPECT_EQ(all[i].icon(), QString::fromLatin1(row.icon));
        EXPECT_EQ(all[i].accent().rgba(), row.accent);
        EXPECT_EQ(all[i].deep().rgba(), row.deep);
    }
}

TEST(ModuleRawValue, EachRawValueGivesItsModule) {
    for (const ModuleRow& row : kTable) {
        const auto parsed = Module::fromRawValue(QString::fromLatin1(row.raw));
        ASSERT_TRUE(parsed.has_value()) << row.raw;
        EXPECT_EQ(*parsed, row.module);
    }
}

TEST(ModuleRawValue, AnythingElseGivesNoModule) {
    // Parsing is exact: changed case, surrounding spaces, a trailing newline, the title, other
    // spellings and the empty string all give no module.
    for (const char* raw : {"Cleanup", "CLEANUP", "cleanup ", " cleanup", "", "smartscan", "large_files",
                            "Analyse intelligente", "0", "trash", "cleanup\n"}) {
        EXPECT_FALSE(Module::fromRawValue(QString::fromLatin1(raw)).has_value()) << '"' << raw << '"';
    }
    // A no-break space between the two halves must not be skipped during matching. This case also
    // goes through the QStringView overload.
    EXPECT_FALSE(Module::fromRawValue(QStringView(u"clean\u00A0up")).has_value());
}

TEST(ModuleValue, DefaultsToSmartScanAndComparesByCase) {
    // A default-constructed Module equals smartScan.
    EXPECT_EQ(Module(), Module::smartScan);
    EXPECT_NE(Module(Module::cleanup), Module(Module::duplicates));
    Module m = Module::cleanup;
    EXPECT_EQ(m, Module::cleanup);
}

TEST(ModuleValue, HashesDistinguishEveryModule) {
    std::unordered_set<Module> std_set(Module::allCases().begin(), Module::allCases().end());
    QSet<Module> qt_set(Module::allCases().begin(), Module::allCases().end());
    // Seven distinct entries in both the std and the Qt set show that neither hashing nor equality
    // merges two cases.
    EXPECT_EQ(std_set.size(), 7u);
    EXPECT_EQ(qt_set.size(), 7);
    // A module hashes like its raw string, for example cleanup like "cleanup".
    EXPECT_EQ(qHash(Module(Module::cleanup)), qHash(QStringLiteral("cleanup")));
}

} // namespace
