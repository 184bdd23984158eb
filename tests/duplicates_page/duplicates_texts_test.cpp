/*
 * Checks the exact French strings the duplicates page builds from counts and byte sizes: group
 * captions, the results summary, the delete button label and the texts of the trash confirmation.
 * The plural forms stay fixed even for a count of one, and zero bytes reads "Zéro Ko".
 */
#include <gtest/gtest.h>

#include "ui/pages/duplicates/duplicates_texts.h"

namespace {

// Builds a group of `files` entries, each `size` bytes, with paths /f0, /f1 and so on and no date,
// so a caption depends only on the count and the size.
DuplicateGroup groupOf(std::size_t files, std::int64_t size) {
    DuplicateGroup group{"id", size, {}};
    for (std::size_t i = 0; i < files; ++i) group.files.push_back(FileEntry{"/f" + std::to_string(i), size, std::nullopt});
    return group;
}

TEST(DuplicatesTexts, CaptionsKeepTheirPluralWhateverTheCount) {
    // Two copies of 1,5 Mo keep one and free the other, so the recoverable size equals one file's
    // size.
    EXPECT_EQ(DuplicatesTexts::sectionCaption(groupOf(2, 1'500'000)),
              QString::fromUtf8("2 exemplaires · 1,5 Mo chacun · 1,5 Mo récupérables"));
    // Three copies of 48 Mo keep one and free two, so the recoverable size is 2 × 48 = 96 Mo.
    EXPECT_EQ(DuplicatesTexts::sectionCaption(groupOf(3, 48'000'000)),
              QString::fromUtf8("3 exemplaires · 48 Mo chacun · 96 Mo récupérables"));
    EXPECT_EQ(DuplicatesTexts::summary(1, 1'500'000), QString::fromUtf8("1 groupes · 1,5 Mo en double"));
    EXPECT_EQ(DuplicatesTexts::summary(12, 0), QString::fromUtf8("12 groupes · Zéro Ko en double"));
}

TEST(DuplicatesTexts, DeletionTexts) {
    EXPECT_EQ(DuplicatesTexts::deleteLabel(2'400'000), QString::fromUtf8("Supprimer 2,4 Mo"));
    EXPECT_EQ(DuplicatesTexts::deleteLabel(0), QString::fromUtf8("Supprimer Zéro Ko"));
    EXPECT_EQ(DuplicatesTexts::confirmTitle(1), QString::fromUtf8("Mettre 1 copie(s) à la Corbeille ?"));
    EXPECT_EQ(DuplicatesTexts::confirmMessage(),
              QString::fromUtf8("Au moins un exemplaire de chaque fichier est toujours conservé."));
    EXPECT_EQ(DuplicatesTexts::confirmAction(), QString::fromUtf8("Mettre à la Corbeille"));
}

} // namespace
