// The junk-cleaner page's words.
#include <gtest/gtest.h>

#include "core/files/fmt.h"
#include "ui/pages/cleanup/cleanup_texts.h"

namespace {

// Builds the expected size with the same Fmt::bytes that the texts use, so these tests check only
// the wording around it.
QString bytes(std::int64_t n) { return QString::fromStdString(Fmt::bytes(n)); }

// Covers zero, megabytes and tens of gigabytes. The last check pins the literal wording for a zero
// total instead of deriving it.
TEST(CleanupTexts, BarAndConfirmationCarryTheFormattedTotal) {
    for (std::int64_t total : {std::int64_t(0), std::int64_t(1'234'567), std::int64_t(98'700'000'000)}) {
        EXPECT_EQ(CleanupTexts::selection(total), "Sélection : " + bytes(total));
        EXPECT_EQ(CleanupTexts::confirmTitle(total), "Nettoyer " + bytes(total) + " ?");
    }
    EXPECT_EQ(CleanupTexts::selection(0), "Sélection : Zéro Ko");
}

// The flag says whether the selection empties the Trash for good. It switches both the button
// label and the warning.
TEST(CleanupTexts, TheConfirmationSaysWhenTheTrashIsEmptiedForGood) {
    EXPECT_EQ(CleanupTexts::confirmAction(true), "Nettoyer (vide aussi la Corbeille)");
    EXPECT_EQ(CleanupTexts::confirmAction(false), "Nettoyer");
    EXPECT_EQ(CleanupTexts::confirmMessage(true),
              "Le vidage de la Corbeille est irréversible. Le reste est déplacé dans la Corbeille. Fermez les applis "
              "concernées avant de continuer.");
    EXPECT_EQ(CleanupTexts::confirmMessage(false),
              "Les éléments sélectionnés seront déplacés dans la Corbeille. Fermez les applis concernées avant de "
              "continuer.");
}

// The wording stays plural for any count, 1 included.
TEST(CleanupTexts, MoreItemsStaysPlural) {
    EXPECT_EQ(CleanupTexts::moreItems(1), "+ 1 autres éléments");
    EXPECT_EQ(CleanupTexts::moreItems(15), "+ 15 autres éléments");
    EXPECT_EQ(CleanupTexts::moreItems(12345), "+ 12345 autres éléments");
}

TEST(CleanupTexts, ItemNamesShowOnOneLine) {
    // The expected name is the last path component, with a trailing slash ignored. Newline and tab
    // become spaces, the invisible character in the Mail case is dropped, and the invalid byte
    // becomes the replacement character.
    const std::pair<std::string, QString> cases[] = {
        {"/home/a/Library/Caches/com.example.browser", "com.example.browser"},
        {"/home/a/Library/Caches/Données été", "Données été"},
        {"/home/a/.Trash/folder/", "folder"},
        {"/home/a/Library/Logs/two\nlines.log", "two lines.log"},
        {"/home/a/Library/Logs/tab\there.log", "tab here.log"},
        {"/home/a/Library/Logs/Mail\xE2\x80\xAEtxt.exe", "Mailtxt.exe"},
        {"/home/a/Library/Logs/bad\xff.log", QString("bad") + QChar::ReplacementCharacter + ".log"},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(CleanupTexts::itemName(path), name) << path;
}

} // namespace
