// Leftovers are offered and moved only from Library folders that are the user's own, under a
// home folder that is the user's own. Folders are given to made-up users (tests run as root).
#include <gmock/gmock.h>

#include <set>

#include "apps/mac_layout.h"
#include "core/apps/app_inventory.h"
#include "core/apps/uninstall.h"
#include "support/fake_owners.h"
#include "support/path_exists.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using namespace FakeOwners;

namespace {

struct ForeignLeftovers : ::testing::Test {
    MacLayout mac;
    InstalledApp app;
    void SetUp() override {
        if (!canGiveAway()) GTEST_SKIP() << "giving folders to other users needs root";
        app = InstalledApp{mac.bundle(mac.systemApps(), "Foo Bar.app", {{"CFBundleIdentifier", "com.example.FooBar"}}),
                           "Foo Bar", "com.example.FooBar", "1.0", 0};
        mac.libraryFile("Preferences/com.example.FooBar.plist");
    }
};

// Root runs with another user's HOME, whose Caches folder leads to a third user's documents.
TEST_F(ForeignLeftovers, AHomeOfAnotherUserOffersNoneAndMovesNone) {
    const std::string letter = mac.tree.fileOfSize("third/Documents/com.example.FooBar.txt", 300);
    mac.tree.symlink("home/Library/Caches", mac.tree.path("third/Documents"));
    ASSERT_TRUE(giveAll(mac.tree.path("third"), third));
    ASSERT_TRUE(giveAll(mac.tree.path("home"), other));
    mac.roots.uid = 0;
    const std::string why = mac.tree.path("home") + " : ce dossier appartient à un autre utilisateur";

    std::vector<std::string> skipped;
    const std::vector<Leftover> found = AppInventory::leftovers(app, mac.roots, &skipped);
    const Uninstall::Outcome outcome =
        Uninstall::moveToTrash(app, {Leftover{mac.library("Caches/com.example.FooBar.txt"), 300, true}}, mac.roots);

    EXPECT_THAT(found, IsEmpty());
    EXPECT_THAT(skipped, ElementsAre(why));
    EXPECT_EQ(outcome.report.errors.front(), "com.example.FooBar.txt : " + why);
    EXPECT_TRUE(exists(letter));
}

// The user's own home, with a Caches folder reached through a folder anyone may write.
TEST_F(ForeignLeftovers, AFolderOthersMayWriteIsLeftOutAndSaysWhy) {
    const std::string cache = mac.tree.fileOfSize("vol/caches/com.example.FooBar/data", 300);
    mac.tree.symlink("home/Library/Caches", mac.tree.path("vol/caches"));
    ASSERT_TRUE(giveAll(mac.tree.path("home"), user));
    ASSERT_TRUE(giveAll(mac.tree.path("vol"), user));
    ASSERT_TRUE(give(mac.tree.path("vol"), 0, 0777));
    mac.roots.uid = user;
    const std::string why = mac.tree.path("vol") + " : un autre utilisateur peut modifier ce dossier";

    std::vector<std::string> skipped;
    const std::vector<Leftover> found = AppInventory::leftovers(app, mac.roots, &skipped);
    const Uninstall::Outcome outcome =
        Uninstall::moveToTrash(app, {Leftover{mac.library("Caches/com.example.FooBar"), 300, true}}, mac.roots);

    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].url, mac.library("Preferences/com.example.FooBar.plist"));
    EXPECT_THAT(skipped, ElementsAre(why));
    EXPECT_EQ(outcome.report.errors.front(), "com.example.FooBar : " + why);
    EXPECT_TRUE(exists(cache));
}

} // namespace
