// Items on another volume go to that volume's own Trash. /dev/shm (a separate file system in
// any usual set-up) stands in for the other volume; its test folder plays the volume's top.
#include <gmock/gmock.h>

#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/remove_tree.h"
#include "support/scoped_overlay.h"
#include "support/scoped_tmpfs.h"
#include "trash_fixture.h"

using ::testing::HasSubstr;

namespace {

// Runs on a real second file system. SetUp skips unless /dev/shm is on a different device from the
// fixture, creates a unique folder there, and makes volumeTopOf return that folder for every path.
class OtherVolumeTest : public TrashTest {
protected:
    std::string volume;

    void SetUp() override {
        struct stat shm, home;
        if (::stat("/dev/shm", &shm) != 0 || ::stat(tree.root().c_str(), &home) != 0 || shm.st_dev == home.st_dev)
            GTEST_SKIP() << "no second volume at /dev/shm";
        char pattern[] = "/dev/shm/tessora-volume-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        // mkdtemp has replaced the XXXXXX in pattern with the folder's actual name.
        volume = pattern;
        trash.volumeTopOf = [this](const std::string&) { return volume; };
    }
    void TearDown() override {
        // volume is still empty when SetUp skipped, so nothing is removed in that case.
        if (!volume.empty()) platform::removeForGood(volume);
    }
    // Writes a file directly on the other volume, unlike the fixture's tree, which lives on the
    // home's volume.
    std::string file(const std::string& relative, const std::string& content) {
        std::string path = volume + "/" + relative;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string uid() const { return std::to_string(roots.uid); }
};

struct VolumeCase {
    const char* situation;
    std::function<void(const std::string& volume)> prepare;
    std::string expectedTrash;  // relative to the volume; "$uid" stands for the user id
};

// The shared .Trash is used, as .Trash/<uid>, only when it is a real folder with the sticky bit.
// Without the sticky bit, or when .Trash is a link, the per-user .Trash-<uid> at the volume top is
// used instead.
TEST_F(OtherVolumeTest, ItemGoesToTheVolumeTrashThatIsSafeToUse) {
    const VolumeCase cases[] = {
        {"no shared Trash", [](const std::string&) {}, ".Trash-$uid"},
        {"shared sticky Trash",
         [](const std::string& v) {
             ::mkdir((v + "/.Trash").c_str(), 0777);
             ::chmod((v + "/.Trash").c_str(), 01777);
         },
         ".Trash/$uid"},
        {"shared Trash without the sticky bit",
         [](const std::string& v) {
             ::mkdir((v + "/.Trash").c_str(), 0777);
             ::chmod((v + "/.Trash").c_str(), 0777);
         },
         ".Trash-$uid"},
        {"shared Trash that is a link to a sticky folder",
         [](const std::string& v) {
             ::mkdir((v + "/sticky").c_str(), 0777);
             ::chmod((v + "/sticky").c_str(), 01777);
             ::symlink((v + "/sticky").c_str(), (v + "/.Trash").c_str());
         },
         ".Trash-$uid"},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.situation);
        // Each case starts with neither Trash present and no sticky folder left over from the
        // previous case.
        platform::removeForGood(volume + "/.Trash");
        platform::removeForGood(volume + "/.Trash-" + uid());
        platform::removeForGood(volume + "/sticky");
        c.prepare(volume);
        std::string item = file("movie name.mkv", "frames");

        platform::TrashResult result = trash.put(item);

        std::string trashDir = volume + "/" + c.expectedTrash;
        // Replaces the four characters of "$uid" with the user id, so ".Trash-$uid" becomes
        // ".Trash-1000" for uid 1000.
        trashDir.replace(trashDir.find("$uid"), 4, uid());
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(result.trashedPath, trashDir + "/files/movie name.mkv");
        EXPECT_EQ(readText(trashDir + "/files/movie name.mkv"), "frames");
        EXPECT_THAT(readText(trashDir + "/info/movie name.mkv.trashinfo"),
                    HasSubstr("Path=" + volume + "/movie%20name.mkv\n"));
        EXPECT_FALSE(exists(item));
        EXPECT_FALSE(exists(entry("movie name.mkv"))) << "never copied to the home Trash";
    }
}

// The per-user volume Trash exists but belongs to uid + 1, so it must not be used; with no other
// Trash usable on the volume, put fails with EXDEV instead of copying the item home.
TEST_F(OtherVolumeTest, AVolumeTrashOwnedBySomeoneElseIsNotUsedAndNothingIsCopied) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another owner needs root";
    ::mkdir((volume + "/.Trash-" + uid()).c_str(), 0777);
    ASSERT_EQ(::chown((volume + "/.Trash-" + uid()).c_str(), roots.uid + 1, -1), 0);
    std::string item = file("keep.txt", "safe");

    platform::TrashResult result = trash.put(item);

    EXPECT_EQ(result.error, EXDEV);
    EXPECT_EQ(result.message, "Impossible de placer l'élément dans la Corbeille : aucune Corbeille n'est utilisable "
                              "sur le volume de cet élément.");
    EXPECT_EQ(readText(item), "safe");
    EXPECT_FALSE(exists(entry("keep.txt")));
}

// A 64 KiB tmpfs is filled before the move. The error must be ENOSPC with the system's text, the
// item must stay, and nothing may go to the home Trash instead.
TEST(FullVolumeTrash, AMoveThatNoTrashOfAFullVolumeCanTakeGivesTheRealReason) {
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    ScopedTmpfs volume(tree.dir("volume"), 64 * 1024);
    if (!volume.mounted()) GTEST_SKIP() << "mounting a small volume needs root";
    platform::Trash trash(roots);
    trash.volumeTopOf = [&](const std::string&) { return volume.folder(); };
    const std::string item = volume.folder() + "/report.pdf";
    std::ofstream(item) << "pages";
    volume.fill();

    platform::TrashResult result = trash.put(item);

    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(result.message, "Impossible de placer l'élément dans la Corbeille : Plus d'espace disponible sur le volume");
    EXPECT_EQ(readText(item), "pages");
    EXPECT_FALSE(exists(roots.trashFiles() + "/report.pdf"));
}

// On an overlay whose layers lie on different file systems (as on a live system), each file of a
// lower layer shows its layer's device; it lies on the overlay all the same, and goes to the Trash
// of a home on the same overlay, as the overlay's new files do.
TEST(OverlayTrash, AFileOfEveryLayerGoesToTheTrashOfAHomeOnTheSameOverlay) {
    TempTree tree;
    ScopedOverlay overlay(tree.dir("overlay"));
    tree.file("overlay/lower0/home/Downloads/old.zip", "zip");
    tree.file("overlay/lower1/home/Downloads/older.zip", "zip");
    if (const std::string why = overlay.mount(); !why.empty()) GTEST_SKIP() << why;
    // Created through merged after mounting, so unlike the two lower-layer files it lives in the
    // upper layer; all three must reach the home Trash with an empty message.
    tree.file("overlay/merged/home/Downloads/new.zip", "zip");  // in the upper layer
    const SystemRoots roots = SystemRoots::forHome(overlay.merged() + "/home");
    const platform::Trash trash(roots);

    for (const char* name : {"old.zip", "older.zip", "new.zip"}) {
        SCOPED_TRACE(name);
        const platform::TrashResult result = trash.put(roots.inHome("Downloads/") + name);
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.trashedPath, roots.trashFiles() + "/" + name);
        EXPECT_EQ(readText(roots.trashFiles() + "/" + name), "zip");
    }
    // No volume Trash may appear at the overlay's top.
    EXPECT_FALSE(exists(overlay.merged() + "/.Trash-" + std::to_string(roots.uid)));
}

TEST_F(OtherVolumeTest, TheVolumeTopIsWhereTheDeviceChanges) {
    // The walk up from the item stops at /dev/shm, the highest folder still on the item's device,
    // rather than at the test folder that volumeTopOf returns.
    EXPECT_EQ(platform::volumeTop(volume + "/item"), "/dev/shm");
}

} // namespace
