// Listing the Trash's entries and deleting them for good.
#include <gmock/gmock.h>

#include <cerrno>
#include <sys/stat.h>

#include "platform/remove_tree.h"
#include "support/unprivileged.h"
#include "trash_fixture.h"

using ::testing::UnorderedElementsAre;

namespace {

// Tests Trash::entries and Trash::erase on the fixture's home Trash. entries lists the names in
// files/, hidden ones included. It gives an empty list when there is no Trash yet, and no value
// when files/ cannot be read or when files/ or info/ is a link. erase deletes an entry without
// following links inside it. It drops the entry's .trashinfo when the entry goes or is already
// gone, keeps it when the removal fails, and leaves info alone for a path outside the Trash.
TEST_F(TrashTest, ATrashThatDoesNotExistYetIsEmpty) {
    auto entries = trash.entries();
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->empty());
}

TEST_F(TrashTest, EntriesAreTheItemsOfFilesHiddenOnesIncluded) {
    ASSERT_TRUE(trash.put(tree.file("one")).ok());
    ASSERT_TRUE(trash.put(tree.file(".two")).ok());
    ASSERT_TRUE(trash.put(tree.file("folder/inner")).ok());
    // inner is trashed before its folder, so the two land as separate entries.
    ASSERT_TRUE(trash.put(tree.path("folder")).ok());

    auto entries = trash.entries();

    ASSERT_TRUE(entries.has_value());
    EXPECT_THAT(*entries, UnorderedElementsAre(entry("one"), entry(".two"), entry("inner"), entry("folder")));
}

TEST_F(TrashTest, ATrashThatCannotBeReadIsUnknownNotEmpty) {
    ASSERT_TRUE(trash.put(tree.file("one")).ok());
    ::chmod(roots.trashFiles().c_str(), 0);
    const platform::Trash usersTrash = unprivilegedTrash();

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] { return !usersTrash.entries().has_value(); }));
}

TEST_F(TrashTest, EraseDeletesTheEntryAndItsInfo) {
    tree.file("folder/deep/file", "x");
    tree.symlink("folder/outside", tree.dir("kept"));
    tree.file("kept/precious", "keep");
    ASSERT_TRUE(trash.put(tree.path("folder")).ok());

    EXPECT_EQ(trash.erase(entry("folder")), 0);

    EXPECT_FALSE(exists(entry("folder")));
    EXPECT_FALSE(exists(infoOf("folder")));
    EXPECT_EQ(readText(tree.path("kept/precious")), "keep") << "links inside an entry are not followed";
}

TEST_F(TrashTest, EraseOfALinkEntryLeavesItsTarget) {
    tree.file("target/data", "keep");
    ASSERT_TRUE(trash.put(tree.symlink("link", tree.path("target"))).ok());

    EXPECT_EQ(trash.erase(entry("link")), 0);

    EXPECT_FALSE(exists(entry("link")));
    EXPECT_EQ(readText(tree.path("target/data")), "keep");
}

TEST_F(TrashTest, EraseOfAVanishedEntryFailsAndDropsItsStaleInfo) {
    ASSERT_TRUE(trash.put(tree.file("gone")).ok());
    ASSERT_EQ(::unlink(entry("gone").c_str()), 0);

    // The entry is already gone, so erase gives ENOENT, yet its stale info is still dropped.
    EXPECT_EQ(trash.erase(entry("gone")), ENOENT);
    EXPECT_FALSE(exists(infoOf("gone")));
}

TEST_F(TrashTest, EraseThatFailsKeepsTheInfoSoTheRestCanStillBePutBack) {
    tree.file("box/locked/file", "x");
    tree.file("box/loose", "y");
    ASSERT_TRUE(trash.put(tree.path("box")).ok());
    ::chmod(entry("box/locked").c_str(), 0555);
    const platform::Trash usersTrash = unprivilegedTrash();

    bool checked = runUnprivileged(tree.root(), [&] {
        return usersTrash.erase(entry("box")) == EACCES && exists(entry("box/locked/file")) && !exists(entry("box/loose")) &&
               exists(infoOf("box"));
    });

    EXPECT_TRUE(checked);
}

TEST_F(TrashTest, EraseOutsideTheTrashTouchesNoInfo) {
    tree.dir("home/.local/share/Trash/info");
    tree.file("home/.local/share/Trash/info/note.trashinfo", "[Trash Info]\n");
    std::string elsewhere = tree.file("elsewhere/note");

    // The file outside the Trash is removed, but a note.trashinfo of the same name in info/ is
    // kept.
    EXPECT_EQ(trash.erase(elsewhere), 0);

    EXPECT_TRUE(exists(infoOf("note")));
}

} // namespace

namespace {

// A Trash with files/ or info/ leading elsewhere: its entries would be somebody else's files.
TEST_F(TrashTest, ATrashWhoseFilesOrInfoFolderIsALinkIsNeitherListedNorErased) {
    // For files and then info, the Trash is rebuilt and that folder is replaced by a link to
    // elsewhere-<name>. entries must give no value, and erasing through a linked files/ fails with
    // the linked-to file kept.
    for (const std::string linked : {"files", "info"}) {
        SCOPED_TRACE(linked);
        platform::removeForGood(roots.trashDir);
        tree.file("elsewhere-" + linked + "/important.conf", "keep");
        tree.dir("home/.local/share/Trash/files");
        tree.dir("home/.local/share/Trash/info");
        platform::removeForGood(roots.trashDir + "/" + linked);
        tree.symlink("home/.local/share/Trash/" + linked, tree.path("elsewhere-" + linked));

        EXPECT_FALSE(trash.entries().has_value());
        if (linked == "files") {
            EXPECT_NE(trash.erase(entry("important.conf")), 0);
            EXPECT_EQ(readText(tree.path("elsewhere-files/important.conf")), "keep");
        }
    }
}

} // namespace
