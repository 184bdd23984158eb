/*
 * Pins down the French strings the smart-scan page builds from raw measurements: the greeting, the
 * memory and progress percentages, relative last-clean dates, the tile texts, the clean
 * confirmation, and the report's sentence and symbol. Each test calls a SmartScanTexts function
 * with values built by the helpers localTime, trashOf and appUsage and compares its output
 * exactly, so any wording change has to be made here too.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "page_fixture.h"
#include "support/trash_of.h"
#include "ui/pages/smartscan/smart_scan_texts.h"

namespace Texts = SmartScanTexts;

TEST(SmartScanTexts, TheGreetingTurnsToTheEveningAtSixPm) {
    // The switch happens at 18:00 exactly: 17:59 is still morning, and so is 00:30, since only the
    // hours from 18 to 23 get the evening greeting.
    struct Case { int hour, minute; const char* greeting; };
    const Case cases[] = {
        {17, 59, "Bonjour ✨"}, {18, 0, "Bonsoir ✨"}, {0, 30, "Bonjour ✨"}, {23, 59, "Bonsoir ✨"}, {9, 0, "Bonjour ✨"},
    };
    for (const Case& c : cases) {
        const Date when = localTime(2026, 6, 1, c.hour, c.minute);
        // localHour must give back the hour the date was built with, so the greeting depends only
        // on the hour.
        EXPECT_EQ(Texts::localHour(when), c.hour);
        EXPECT_EQ(Texts::greeting(Texts::localHour(when)), QString::fromUtf8(c.greeting)) << c.hour << ":" << c.minute;
    }
}

TEST(SmartScanTexts, MemoryIsUsedShareOfTheTotalTruncatedWithoutTheCache) {
    struct Case { MemoryStats memory; const char* percent; };
    // Used memory is the second, third and fourth counters over the total, with the fifth (the
    // cache) left out. For example, (6000 + 2000 + 500) / 16000 gives 53.125, shown as 53;
    // counting the 3000 of cache would give about 72. The result is truncated, so 999/1000 shows
    // 99. A zero total gives 0 instead of dividing. The last case expects about 1.8e18, not a
    // small number from the sum wrapping.
    const Case cases[] = {
        {{0, 5, 5, 5, 5}, "0"},                                    // unknown total
        {{16'000, 6'000, 2'000, 500, 3'000}, "53"},               // 53.1: the cache is left out
        {{1'000, 999, 0, 0, 0}, "99"},                             // 99.9 stays 99
        {{1'000, 600, 300, 100, 900}, "100"},
        {{1'000, 1'500, 0, 0, 0}, "150"},                          // counters above the total are shown as they are
        {{1'000, std::numeric_limits<std::uint64_t>::max(), 10, 0, 0}, "1844674407370955264"},  // no wrap to a small sum
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::memoryPercent(c.memory), c.percent) << c.percent;
}

TEST(SmartScanTexts, TheLastCleanIsAFrenchRelativeDateWithACapital) {
    const Date now = localTime(2026, 6, 15, 12, 0);
    struct Case { Date when; const char* text; };
    // Each span is truncated to its largest whole unit: 90 minutes is 1 hour, 50 hours is 2 days,
    // 10 days is 1 week. A time ahead of now reads as "Dans".
    const Case cases[] = {
        {now - std::chrono::minutes(5), "Il y a 5 minutes"},
        {now - std::chrono::seconds(1), "Il y a 1 seconde"},
        {now - std::chrono::minutes(90), "Il y a 1 heure"},
        {now - std::chrono::hours(50), "Il y a 2 jours"},
        {now - std::chrono::days(10), "Il y a 1 semaine"},
        {localTime(2025, 6, 15, 12, 0), "Il y a 1 an"},
        {now + std::chrono::minutes(3), "Dans 3 minutes"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::lastCleaned(c.when, now), QString::fromUtf8(c.text)) << c.text;
    // No clean recorded reads "Jamais".
    EXPECT_EQ(Texts::lastCleaned(std::nullopt, now), "Jamais");
    // Less than a second counts as no time at all, in the formatter's own words.
    EXPECT_EQ(Texts::relativeDate(now - std::chrono::milliseconds(300), now), "dans 0 seconde");
    // lastCleaned is relativeDate with its first letter made upper case.
    EXPECT_EQ(Texts::lastCleaned(now - std::chrono::milliseconds(300), now), "Dans 0 seconde");
}

TEST(SmartScanTexts, TheScanShowsWholePercentages) {
    // Percentages are truncated and not rounded, so 0.999 shows 99 and not 100, always with a
    // space before the sign.
    EXPECT_EQ(Texts::progressPercent(0), "0 %");
    EXPECT_EQ(Texts::progressPercent(0.4), "40 %");
    EXPECT_EQ(Texts::progressPercent(0.6), "60 %");
    EXPECT_EQ(Texts::progressPercent(0.8), "80 %");
    EXPECT_EQ(Texts::progressPercent(1.0), "100 %");
    EXPECT_EQ(Texts::progressPercent(0.999), "99 %");
}

TEST(SmartScanTexts, TheTrashTileSaysWhatTheScanCouldMeasure) {
    const QString warning = "Vider la Corbeille est définitif : à cocher si vous êtes sûr.";
    struct Case { std::optional<junk::TrashContents> trash; QString value, detail; };
    // A trash that could not be measured shows a dash and asks for full disk access. One with no
    // entries shows "Vide". Entries of zero bytes still show a size, "Zéro Ko". Sizes use decimal
    // units with a French comma: 3,400,000 bytes is "3,4 Mo".
    const Case cases[] = {
        {std::nullopt, "—", "Autorisez l'accès complet au disque pour mesurer et vider la Corbeille."},
        {trashOf(0, 0), "Vide", warning},
        {trashOf(0, 2), "Zéro Ko", warning},  // entries that hold nothing
        {trashOf(3'400'000, 1), "3,4 Mo", warning},
    };
    for (const Case& c : cases) {
        const Texts::TileText text = Texts::trashTile(c.trash);
        EXPECT_EQ(text.value, c.value);
        EXPECT_EQ(text.detail, c.detail);
    }
}

TEST(SmartScanTexts, TheMemoryTileNamesTheHeaviestApplication) {
    const MemoryStats memory {16'000, 6'000, 2'000, 500, 3'000};
    // Same stats as the percentage case above, so the tile shows 53 %. With no heaviest
    // application known, the detail is the neutral sentence.
    EXPECT_EQ(Texts::memoryTile(memory, std::nullopt).value, "53 %");
    EXPECT_EQ(Texts::memoryTile(memory, std::nullopt).detail, "Utilisation normale.");
    EXPECT_EQ(Texts::memoryTile(memory, appUsage("Safari", 1'234'000'000, true, {7})).detail,
              "L'appli la plus gourmande : Safari (1,23 Go).");
    // In a name, the newline becomes a space and the trailing escaped bytes are dropped before the
    // name goes into the sentence.
    EXPECT_EQ(Texts::memoryTile(memory, appUsage("Saf\nari\xE2\x80\xAE", 1'234'000'000, true, {7})).detail,
              "L'appli la plus gourmande : Saf ari (1,23 Go).");
    // A resident size beyond the signed range is shown at its cap, not as a negative count.
    const QString huge = Texts::memoryTile(memory, appUsage("Big", std::numeric_limits<std::uint64_t>::max(), true, {7})).detail;
    EXPECT_EQ(huge, "L'appli la plus gourmande : Big (" +
                        QString::fromStdString(Fmt::bytes(std::numeric_limits<std::int64_t>::max())) + ").");
}

TEST(SmartScanTexts, TheStartupTileCountsTheServices) {
    // The value is the plain count. The detail changes only between zero and one or more services.
    EXPECT_EQ(Texts::startupTile(0).value, "0");
    EXPECT_EQ(Texts::startupTile(0).detail, "Aucun service tiers au démarrage.");
    EXPECT_EQ(Texts::startupTile(12).value, "12");
    EXPECT_EQ(Texts::startupTile(12).detail, "Services d'applis tierces lancés avec votre Mac.");
}

TEST(SmartScanTexts, TheConfirmationSaysWhetherTheTrashIsEmptiedForGood) {
    // The title carries the size either way. Emptying the Trash changes the button label and the
    // message, and marks the action as destructive.
    const Texts::Confirmation keep = Texts::confirmation(3'500'000, false);
    EXPECT_EQ(keep.title, "Nettoyer 3,5 Mo ?");
    EXPECT_EQ(keep.action, "Nettoyer");
    EXPECT_EQ(keep.message, "Les fichiers inutiles sont déplacés dans la Corbeille : vous pouvez les récupérer.");
    EXPECT_FALSE(keep.destructive);

    const Texts::Confirmation empty = Texts::confirmation(3'500'000, true);
    EXPECT_EQ(empty.title, "Nettoyer 3,5 Mo ?");
    EXPECT_EQ(empty.action, "Nettoyer et vider la Corbeille");
    EXPECT_EQ(empty.message,
              "Les fichiers inutiles vont dans la Corbeille, puis la Corbeille est vidée : c'est définitif.");
    EXPECT_TRUE(empty.destructive);
}

TEST(SmartScanTexts, TheReportCountsWhatWentAndWhatStayed) {
    CleanReport clean;
    clean.freed = 3'500'000;
    clean.count = 4;
    EXPECT_EQ(Texts::freed(clean.freed), "3,5 Mo libérés");
    EXPECT_EQ(Texts::reportSentence(clean), "Votre Mac respire. 4 éléments nettoyés.");

    CleanReport partial = clean;
    // When every leftover item was in use, the sentence gives that cause and drops the opening
    // "Votre Mac respire".
    partial.errors = {"busy.db", "locked.log"};
    partial.inUse = 2;  // both were in use
    EXPECT_EQ(Texts::reportSentence(partial), "4 éléments nettoyés, 2 en cours d'utilisation ont été laissés en place.");
    // A zero size is written out as "Zéro Ko" on the button.
    EXPECT_EQ(Texts::cleanButton(0), "Nettoyer Zéro Ko");
}

TEST(SmartScanTexts, TheReportClaimsNoCauseItDoesNotKnowAndNoSuccessItDidNotHave) {
    struct Case {
        const char* name;
        CleanReport report;
        const char* sentence;
        const char* symbol;
    };
    // Sixteen identical errors are still counted one by one, giving 16.
    const std::vector<std::string> sixteen(16, "cache : Permission refusée");
    // Fields run freed, count, errors, inUse. The check mark shows whenever any bytes were freed
    // or any item counted, even when 0 items counted but 4096 bytes went. "En cours d'utilisation"
    // is used only when inUse equals the number of errors; with one of two in use, the sentence
    // falls back to the generic count of 2.
    const Case cases[] = {
        {"everything went", {3'500'000, 4, {}, 0}, "Votre Mac respire. 4 éléments nettoyés.", "checkmark"},
        {"only entries that held nothing went", {0, 2, {}, 0}, "Votre Mac respire. 2 éléments nettoyés.", "checkmark"},
        {"every item refused", {0, 0, sixteen, 0}, "0 éléments nettoyés, 16 élément(s) n'ont pas pu être supprimés.",
         "exclamationmark.triangle.fill"},
        {"every item in use", {0, 0, {"a.db : occupé", "b.db : occupé"}, 2},
         "0 éléments nettoyés, 2 en cours d'utilisation ont été laissés en place.", "exclamationmark.triangle.fill"},
        {"some went, one refused", {1'000'000, 3, {"a.log : Permission refusée"}, 0},
         "3 éléments nettoyés, 1 élément(s) n'ont pas pu être supprimés.", "checkmark"},
        {"some went, one in use and one refused", {1'000'000, 3, {"a.db : occupé", "b.log : Permission refusée"}, 1},
         "3 éléments nettoyés, 2 élément(s) n'ont pas pu être supprimés.", "checkmark"},
        {"nothing counted but part of an entry freed", {4'096, 0, {"dossier : Permission refusée"}, 0},
         "0 éléments nettoyés, 1 élément(s) n'ont pas pu être supprimés.", "checkmark"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Texts::reportSentence(c.report), QString::fromUtf8(c.sentence));
        EXPECT_EQ(Texts::reportSymbol(c.report), QString::fromUtf8(c.symbol));
    }
}
