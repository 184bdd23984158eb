// Junk is offered and removed only where the way is the user's own: a cache folder reached
// through a folder another user may write, or a home folder of another user, gives nothing to
// clean and says why. Folders are given to made-up users (tests run as root).
#include <gmock/gmock.h>

#include <filesystem>
#include <unistd.h>

#include "core/junk/quick_clean.h"
#include "junk_fixture.h"
#include "platform/trash.h"
#include "support/fake_owners.h"

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace FakeOwners;

namespace {

struct ForeignPlacesTest : JunkTest {
    void SetUp() override {
        if (!canGiveAway()) GTEST_SKIP() << "giving folders to other users needs root";
    }
};

// ~/Library/Caches is a link to the user's cache on a volume everyone may write (not sticky).
// Another user swaps the cache for a link to the user's documents.
struct SharedVolumeCache : ForeignPlacesTest {
    std::string thesis;
    void SetUp() override {
        ForeignPlacesTest::SetUp();
        if (IsSkipped()) return;
        roots.uid = user;
        thesis = homeFile("Documents/thesis.tex", 5000);
        tree.fileOfSize("vol/cache/app/data", 4000);
        tree.dir("home/Library");
        tree.symlink("home/Library/Caches", tree.path("vol/cache"));
        ASSERT_TRUE(giveAll(tree.path("home"), user));
        ASSERT_TRUE(giveAll(tree.path("vol/cache"), user));
        ASSERT_TRUE(give(tree.path("vol/cache"), user, 0700));
        ASSERT_TRUE(give(tree.path("vol"), 0, 0777));
    }
    void swapCacheForDocuments() const {
        std::filesystem::rename(tree.path("vol/cache"), tree.path("vol/cache.old"));
        ASSERT_TRUE(give(tree.symlink("vol/cache", homePath("Documents")), other));
    }
};

TEST_F(SharedVolumeCache, TheCachesAreNotOfferedAndTheCategorySaysWhy) {
    const std::string why = tree.path("vol") + " : un autre utilisateur peut modifier ce dossier";

    const CleanCategory before = scanOne("userCaches");
    swapCacheForDocuments();
    const CleanCategory after = scanOne("userCaches");

    EXPECT_THAT(before.items, IsEmpty());
    EXPECT_THAT(before.skipped, ElementsAre(why));
    EXPECT_THAT(after.items, IsEmpty()) << "the documents are no caches";
    EXPECT_THAT(after.skipped, ElementsAre(why));
}

TEST_F(SharedVolumeCache, TheQuickCleanMovesNoDocument) {
    swapCacheForDocuments();

    const CleanReport report = QuickClean::run(roots);

    EXPECT_EQ(report.count, 0);
    EXPECT_TRUE(exists(thesis));
}

TEST_F(SharedVolumeCache, ACleanOfWhatAnEarlierScanFoundMovesNothingAndSaysWhy) {
    // What a scan would have listed through the link, cleaned after the swap.
    CleanCategory caches = scanOne("userCaches");
    caches.items = {{homePath("Library/Caches/thesis.tex"), 5000}};
    caches.selected = true;
    swapCacheForDocuments();

    const CleanReport report = CacheScanner::clean({caches}, roots);

    EXPECT_EQ(report.count, 0);
    EXPECT_THAT(report.errors,
                ElementsAre("thesis.tex : " + tree.path("vol") + " : un autre utilisateur peut modifier ce dossier"));
    EXPECT_TRUE(exists(thesis));
}

// Root runs with another user's HOME (as `sudo -E` does). That home's caches lead to a third
// user's documents and its Trash to a folder of the third user.
struct AnotherUsersHome : ForeignPlacesTest {
    std::string documents, kept;
    void SetUp() override {
        ForeignPlacesTest::SetUp();
        if (IsSkipped()) return;
        roots.uid = 0;
        documents = tree.fileOfSize("third/Documents/letter.txt", 3000);
        kept = tree.fileOfSize("third/stuff/files/photo.jpg", 6000);
        tree.dir("third/stuff/info");
        tree.dir("home/Library");
        tree.symlink("home/Library/Caches", tree.path("third/Documents"));
        homeFile("Library/Logs/app.log", 2000);
        tree.dir("home/.local/share");
        tree.symlink("home/.local/share/Trash", tree.path("third/stuff"));
        ASSERT_TRUE(giveAll(tree.path("third"), third));
        ASSERT_TRUE(giveAll(tree.path("home"), other));
    }
    std::string why() const { return tree.path("home") + " : ce dossier appartient à un autre utilisateur"; }
};

TEST_F(AnotherUsersHome, NothingIsOfferedAndEveryCategorySaysWhy) {
    const std::vector<CleanCategory> categories = CacheScanner::scan(std::nullopt, roots);

    ASSERT_EQ(categories.size(), 6u);
    for (const CleanCategory& category : categories) {
        EXPECT_THAT(category.items, IsEmpty()) << category.id;
        EXPECT_THAT(category.skipped, ElementsAre(why())) << category.id;
    }
}

TEST_F(AnotherUsersHome, NeitherTheCachesNorTheTrashAreCleaned) {
    const CleanReport quick = QuickClean::run(roots);

    CleanCategory caches = scanOne("userCaches");
    caches.items = {{homePath("Library/Caches/letter.txt"), 3000}};
    caches.selected = true;
    CleanCategory trash = scanOne("trash");
    trash.items = {{roots.trashFiles() + "/photo.jpg", 6000}};
    trash.selected = true;
    const CleanReport report = CacheScanner::clean({caches, trash}, roots);

    EXPECT_EQ(quick.count, 0);
    EXPECT_EQ(report.count, 0);
    EXPECT_THAT(report.errors, ElementsAre("letter.txt : " + why(), "photo.jpg : " + why()));
    EXPECT_TRUE(exists(documents));
    EXPECT_TRUE(exists(kept));
    EXPECT_TRUE(exists(homePath("Library/Logs/app.log")));
}

TEST_F(AnotherUsersHome, ItsTrashIsNeitherReadNorEmptiedNorFilled) {
    const platform::Trash trash(roots);
    std::string refusal;

    EXPECT_FALSE(trash.entries(&refusal).has_value());
    EXPECT_EQ(refusal, why());
    EXPECT_NE(FS::eraseForGood(roots.trashFiles() + "/photo.jpg", roots).error, 0);
    const platform::TrashResult put = trash.put(tree.fileOfSize("loose.txt", 10));
    EXPECT_FALSE(put.ok());
    EXPECT_THAT(put.message, HasSubstr(why()));
    EXPECT_TRUE(exists(kept));
    EXPECT_TRUE(exists(tree.path("loose.txt")));
}

// The user's own home with a Trash moved through a link into a folder another user may write.
TEST_F(ForeignPlacesTest, ATrashReachedThroughAFolderOthersMayWriteIsNotEmptied) {
    roots.uid = user;
    const std::string kept = tree.fileOfSize("shared/Trash/files/photo.jpg", 6000);
    tree.dir("shared/Trash/info");
    tree.dir("home/.local/share");
    tree.symlink("home/.local/share/Trash", tree.path("shared/Trash"));
    ASSERT_TRUE(giveAll(tree.path("home"), user));
    ASSERT_TRUE(giveAll(tree.path("shared/Trash"), user));
    ASSERT_TRUE(give(tree.path("shared"), 0, 0777));

    const CleanCategory offered = scanOne("trash");
    CleanCategory trash = offered;
    trash.items = {{roots.trashFiles() + "/photo.jpg", 6000}};
    trash.selected = true;
    const CleanReport report = CacheScanner::clean({trash}, roots);

    const std::string why = tree.path("shared") + " : un autre utilisateur peut modifier ce dossier";
    EXPECT_THAT(offered.items, IsEmpty());
    EXPECT_THAT(offered.skipped, ElementsAre(why));
    EXPECT_THAT(report.errors, ElementsAre("photo.jpg : " + why));
    EXPECT_TRUE(exists(kept));
}

} // namespace
