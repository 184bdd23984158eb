/*
 * Checks the menu bar's pure formatting rules: free space in gigabytes, truncated percentages, the
 * disk colour bands, memory counted as in use, the Trash text, the order in which a quick clean
 * picks its status, and which applications may be quit. Each test walks a table of inputs and
 * expected outputs, and the input is printed when a case fails.
 */
#include <gtest/gtest.h>

#include <limits>
#include <unistd.h>

#include "support/trash_of.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/theme/palette.h"

using namespace MenuBarFigures;

TEST(MenuBarFigures, FreeSpaceInGigabytesWithADecimalCommaBelowAHundred) {
    struct Case { std::int64_t bytes; const char* text; };
    const Case cases[] = {
        {100'000'000'000, "100 Go"},  {99'960'000'000, "100,0 Go"}, {7'040'000'000, "7,0 Go"},
        {45'270'000'000, "45,3 Go"},  {245'600'000'000, "246 Go"},  {0, "0,0 Go"},
        {1'234'567'000'000, "1235 Go"},
    };
    for (const auto& c : cases) EXPECT_EQ(freeSpace(c.bytes), QString::fromUtf8(c.text)) << c.bytes;
}

// 0.999 truncates to 99 and 0.009 to 0, fractions above 1 are allowed (1.5 gives 150), and NaN
// gives 0.
TEST(MenuBarFigures, PercentagesAreTruncatedWholeNumbers) {
    struct Case { double fraction; const char* text; };
    const Case cases[] = {
        {0.437, "43 %"}, {0.999, "99 %"}, {1.0, "100 %"}, {0.0, "0 %"}, {0.009, "0 %"},
        {1.5, "150 %"},  {std::numeric_limits<double>::quiet_NaN(), "0 %"},
    };
    for (const auto& c : cases) EXPECT_EQ(percent(c.fraction), QString::fromUtf8(c.text)) << c.fraction;
}

// A ratio up to and including 0.75 takes the first colour, above it up to and including 0.9 takes
// amber, and anything above 0.9 takes the third colour.
TEST(MenuBarFigures, DiskColourByStrictThresholds) {
    struct Case { double ratio; QColor colour; };
    const Case cases[] = {
        {0.0, Palette::rgb(0x1ED6A8)},    {0.75, Palette::rgb(0x1ED6A8)}, {0.7501, Palette::amber()},
        {0.9, Palette::amber()},          {0.9001, Palette::rgb(0xFF5C6C)}, {1.0, Palette::rgb(0xFF5C6C)},
    };
    for (const auto& c : cases) EXPECT_EQ(diskColor(c.ratio), c.colour) << c.ratio;
}

TEST(MenuBarFigures, UsedMemoryIsApplicationWiredAndCompressed) {
    MemoryStats memory;
    // With a total of zero, the ratio is 0 rather than a division by zero.
    EXPECT_EQ(memoryRatio(memory), 0) << "no total yet";
    memory.total = 16'000'000'000;
    memory.app = 6'000'000'000;
    memory.wired = 1'000'000'000;
    memory.compressed = 1'000'000'000;
    memory.cached = 5'000'000'000;  // file cache is not in use
    // 6e9 + 1e9 + 1e9 = 8e9 of a 16e9 total gives 0.5; the 5e9 of cache counts for nothing.
    EXPECT_EQ(memoryUsed(memory), 8'000'000'000u);
    EXPECT_DOUBLE_EQ(memoryRatio(memory), 0.5);

    // Counters beyond 64 bits stay at the top, and their text at the top of the signed range.
    memory.app = std::numeric_limits<std::uint64_t>::max() - 10;
    // Adding wired and compressed to a value near the top saturates at the maximum instead of
    // wrapping around to a small number.
    EXPECT_EQ(memoryUsed(memory), std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(bytes(memoryUsed(memory)), bytes(std::numeric_limits<std::int64_t>::max()));
}

TEST(MenuBarFigures, TrashText) {
    // No value means the Trash could not be read at all. Zero entries reads "Vide", while entries
    // of zero bytes read as the size text "Zéro Ko".
    EXPECT_EQ(trashText(std::nullopt), QStringLiteral("Accès complet au disque requis"));
    EXPECT_EQ(trashText(trashOf(0, 0)), QStringLiteral("Vide"));
    // Entries that hold nothing: the Trash weighs nothing but is not empty.
    EXPECT_EQ(trashText(trashOf(0, 3)), bytes(std::int64_t(0)));
    EXPECT_EQ(trashText(trashOf(0, 3)), QStringLiteral("Zéro Ko"));
    EXPECT_EQ(trashText(trashOf(2'300'000, 1)), bytes(std::int64_t(2'300'000)));
    EXPECT_EQ(trashText(trashOf(2'300'000, 1)), QStringLiteral("2,3 Mo"));
}

// Cleaning wins even when a report exists. A report then wins over any measured size: with errors
// it shows their count and is failed, and without errors it shows the bytes freed. With no report,
// an unknown size reads "Mesure en cours…" and a known size gives the size text. Reasons are
// filled only when the status is failed.
TEST(MenuBarFigures, QuickCleanStatusTakesTheFirstThatApplies) {
    const CleanReport report{3'500'000, 4, {}};
    const CleanReport allFailed{0, 0, {"Spotify : Corbeille inutilisable", "app.log : Corbeille inutilisable"}};
    const CleanReport someFailed{1'200'000, 2, {"Spotify : Corbeille inutilisable"}};
    struct Case { bool cleaning; std::optional<CleanReport> report; std::optional<std::int64_t> junk; const char* text; bool failed; };
    const Case cases[] = {
        {true, report, 1'000, "Nettoyage en cours…", false},
        {true, allFailed, 1'000, "Nettoyage en cours…", false},
        {false, report, 9'000'000, "✓ 3,5 Mo libérés", false},  // the result stays once a new size is known
        {false, allFailed, 9'000'000, "2 élément(s) n'ont pas pu être supprimés.", true},
        {false, someFailed, std::nullopt, "1 élément(s) n'ont pas pu être supprimés.", true},
        {false, std::nullopt, std::nullopt, "Mesure en cours…", false},
        {false, std::nullopt, 12'000'000, "12 Mo de caches et journaux", false},
        {false, std::nullopt, 0, "Zéro Ko de caches et journaux", false},
    };
    for (const auto& c : cases) {
        const QuickCleanStatus status = quickCleanStatus(c.cleaning, c.report, c.junk);
        EXPECT_EQ(status.text, QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(status.failed, c.failed) << c.text;
        EXPECT_EQ(status.reasons.isEmpty(), !c.failed) << c.text;
    }
}

TEST(MenuBarFigures, AFailedQuickCleanGivesItsSummaryAndEachReason) {
    const CleanReport someFailed{1'200'000, 2, {"Spotify : Corbeille inutilisable", "app.log : Opération non permise"}};
    // The reasons open with one summary line (items removed, bytes freed, failures), followed by
    // one line per error.
    EXPECT_EQ(quickCleanStatus(false, someFailed, 0).reasons,
              QStringLiteral("2 élément(s) supprimé(s), 1,2 Mo libérés. 2 élément(s) n'ont pas pu être supprimés.\n"
                             "Spotify : Corbeille inutilisable\n"
                             "app.log : Opération non permise"));

    // A long list names the first failures and counts the others.
    CleanReport many{0, 0, {}};
    // With listedErrors + 5 failures, the reasons hold the summary line, then listedErrors error
    // lines, then one line counting the 5 not shown.
    const int listedFailures = int(CleanReport::listedErrors);
    const int failures = listedFailures + 5;
    for (int i = 0; i < failures; ++i) many.errors.push_back("cache" + std::to_string(i) + " : refusé");
    const QStringList lines = quickCleanStatus(false, many, 0).reasons.split('\n');
    ASSERT_EQ(lines.size(), 1 + listedFailures + 1);
    EXPECT_EQ(lines[1], "cache0 : refusé");
    EXPECT_EQ(lines[listedFailures], QString("cache%1 : refusé").arg(listedFailures - 1));
    EXPECT_EQ(lines.last(), "… et 5 autre(s)");
}

TEST(MenuBarFigures, OnlyTheUsersOwnOtherApplicationsMayBeQuit) {
    const pid_t own = ::getpid();
    const std::optional<std::string> bundle = "/Applications/Notes.app";
    struct Case { const char* what; AppUsage app; bool quittable; };
    // Quittable only when the app has a bundle path, its process list excludes this program's own
    // pid, and its final flag is true; clearing any one of these forbids quitting.
    const Case cases[] = {
        {"own bundle", {"a", "A", bundle, 1, 0, {own + 1}, true}, true},
        {"includes this program", {"b", "B", bundle, 1, 0, {own + 1, own}, true}, false},
        {"someone else's", {"c", "C", bundle, 1, 0, {own + 1}, false}, false},
        {"outside any bundle", {"d", "D", std::nullopt, 1, 0, {own + 1}, true}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(canQuit(c.app, own), c.quittable) << c.what;
}
