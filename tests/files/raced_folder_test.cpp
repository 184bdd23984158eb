// A folder on the way to an item keeps changing places with a link into a protected folder while
// items are moved to the Trash or deleted for good: whatever the timing, the protected folder is
// never touched, and an info file names the folder its item really came from.
#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>

#include "core/files/fs.h"
#include "support/flipper.h"
#include "support/path_exists.h"
#include "support/temp_tree.h"

namespace {

constexpr int tries = 2000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fake home and a folder of the fake system, declared protected, shaped like the home's folders.
struct RacedFolder : ::testing::Test {
    TempTree tree;
    SystemRoots roots = [this] {
        SystemRoots r = SystemRoots::forHome(tree.dir("home"));
        r.protectedPlaces = {tree.dir("system")};
        return r;
    }();
    // A folder of the home and, beside it, a link to the protected folder of the same shape.
    std::string prepare(const std::string& homeFolder, const std::string& systemFolder) {
        const std::string real = tree.dir("home/" + homeFolder);
        tree.symlink("home/" + homeFolder + "-link", tree.dir("system/" + systemFolder));
        return real;
    }
    // Whether the file system of the temporary folder can swap two entries at once.
    bool canSwap(const std::string& folder) const {
        const std::string link = folder + "-link";
        return ::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0 &&
               ::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE) == 0;
    }
};

TEST_F(RacedFolder, DeletingTrashEntriesForGoodNeverReachesTheProtectedFolder) {
    prepare(".local/share/Trash", "Trash");
    if (!canSwap(roots.trashDir)) GTEST_SKIP() << "no RENAME_EXCHANGE on this file system";
    // The home Trash's own folders, held open: they are reached whichever way the Trash points.
    const platform::Descriptor files(::open(tree.dir("home/.local/share/Trash/files").c_str(), O_PATH | O_DIRECTORY));
    const platform::Descriptor info(::open(tree.dir("home/.local/share/Trash/info").c_str(), O_PATH | O_DIRECTORY));
    auto put = [](int folder, const std::string& name, const char* content) {
        const std::string at = "/proc/self/fd/" + std::to_string(folder) + "/" + name;
        std::ofstream(at) << content;
    };
    for (int i = 0; i < tries; ++i) {
        const std::string name = "entry" + std::to_string(i);
        tree.file("system/Trash/files/" + name, "protected");
        tree.file("system/Trash/info/" + name + ".trashinfo", "protected");
        put(files.get(), name, "ordinary");
        put(info.get(), name + ".trashinfo", "ordinary");
    }

    int erased = 0;
    {
        Flipper flipper(tree.path("home/.local/share/Trash"), tree.path("home/.local/share/Trash-link"));
        for (int i = 0; i < tries; ++i) {
            const FS::Erased result = FS::eraseForGood(roots.trashFiles() + "/entry" + std::to_string(i), roots);
            if (!result.refused && result.error == 0) ++erased;
        }
        flipper.stopAndRestore();
        EXPECT_FALSE(flipper.failed());
    }

    int protectedLeft = 0, protectedInfoLeft = 0;
    for (int i = 0; i < tries; ++i) {
        const std::string name = "entry" + std::to_string(i);
        protectedLeft += readFile(tree.path("system/Trash/files/" + name)) == "protected";
        protectedInfoLeft += readFile(tree.path("system/Trash/info/" + name + ".trashinfo")) == "protected";
    }
    EXPECT_EQ(protectedLeft, tries) << erased << " entries erased";
    EXPECT_EQ(protectedInfoLeft, tries);
}

TEST_F(RacedFolder, MovingToTheTrashNeverTakesFromTheProtectedFolderAndRecordsTheRealOrigin) {
    const std::string caches = prepare("Library/Caches", "share/Caches");
    if (!canSwap(caches)) GTEST_SKIP() << "no RENAME_EXCHANGE on this file system";
    for (int i = 0; i < tries; ++i) {
        const std::string name = "cache" + std::to_string(i);
        tree.file("system/share/Caches/" + name, "protected");
        tree.file("home/Library/Caches/" + name, "ordinary");
    }

    int moved = 0;
    {
        Flipper flipper(caches, tree.path("home/Library/Caches-link"));
        for (int i = 0; i < tries; ++i) {
            try {
                FS::trash(caches + "/cache" + std::to_string(i), roots);
                ++moved;
            } catch (const FS::Error&) {
                // refused where it really was, or not found while the link stood in its place
            }
        }
        flipper.stopAndRestore();
        EXPECT_FALSE(flipper.failed());
    }

    int protectedLeft = 0, misrecorded = 0;
    for (int i = 0; i < tries; ++i) {
        const std::string name = "cache" + std::to_string(i);
        protectedLeft += readFile(tree.path("system/share/Caches/" + name)) == "protected";
        if (!exists(roots.trashFiles() + "/" + name)) continue;
        const std::string info = readFile(roots.trashInfo() + "/" + name + ".trashinfo");
        // The home folder under either of the names it took meanwhile, as it was when judged.
        auto records = [&](const std::string& folder) {
            return info.find("\nPath=" + folder + "/" + name + "\n") != std::string::npos;
        };
        const bool fromHome = records(caches) || records(caches + "-link");
        misrecorded += readFile(roots.trashFiles() + "/" + name) != "ordinary" || !fromHome;
    }
    EXPECT_EQ(protectedLeft, tries) << moved << " items moved";
    EXPECT_EQ(misrecorded, 0);
}

} // namespace
