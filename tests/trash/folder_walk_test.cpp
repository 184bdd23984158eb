// The folder walk: what it visits, how many descriptors it holds, and a tree moved under it.
#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <sys/resource.h>

#include "platform/folder_walk.h"
#include "support/scoped_bind_mount.h"
#include "support/temp_tree.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

namespace {

// Records each callback of the walk in call order, so tests can check what was visited and when.
// whenSeen lets a test change the tree in the middle of a walk, from inside onEntry.
class RecordingWalk final : public platform::FolderWalk {
public:
    std::vector<std::string> entries;
    std::vector<std::string> foldersDone;
    // Error codes passed to onError, such as ESTALE.
    std::vector<int> errors;
    // Names of entries found to be mount points; these folders are reported here and not entered.
    std::vector<std::string> mountPoints;
    std::function<void(const std::string&)> whenSeen;

private:
    void onEntry(int, const char* name, unsigned char, const struct stat*) override {
        entries.push_back(name);
        if (whenSeen) whenSeen(name);
    }
    void onFolderDone(int, const char* name) override { foldersDone.push_back(name); }
    void onError(int error) override { errors.push_back(error); }
    void onMountPoint(int, const char* name) override { mountPoints.push_back(name); }
};

// Counts this process's open descriptors by listing /proc/self/fd. The listing's own descriptor is
// counted every time, so it cancels out when two counts are compared.
std::size_t openDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

// d0/d1/.../d{depth-1}, with a file "f<level>" in each.
std::string chain(const TempTree& tree, const std::string& top, int depth) {
    // For example, chain(tree, "top", 2) creates top/d0/f0 and top/d0/d1/f1 and returns
    // "top/d0/d1".
    std::string relative = top;
    for (int level = 0; level < depth; ++level) {
        relative += "/d" + std::to_string(level);
        tree.file(relative + "/f" + std::to_string(level), "x");
    }
    return relative;
}

TEST(FolderWalk, VisitsEveryEntryOnceWithoutFollowingLinks) {
    TempTree tree;
    tree.file("top/a");
    tree.file("top/.hidden");
    tree.file("top/sub/b");
    tree.file("top/sub/inner/c");
    tree.dir("top/empty");
    // The link points at sub, so following it would list b and c a second time.
    tree.symlink("top/link", tree.path("top/sub"));

    RecordingWalk walk;
    ASSERT_TRUE(walk.run(tree.path("top")));

    // link shows up only as an entry, and b and c once each, so the link was not followed.
    EXPECT_THAT(walk.entries, UnorderedElementsAre("a", ".hidden", "b", "c", "link"));
    // The top folder gets no onFolderDone; only the folders beneath it do.
    EXPECT_THAT(walk.foldersDone, UnorderedElementsAre("sub", "inner", "empty"));
    auto inner = std::find(walk.foldersDone.begin(), walk.foldersDone.end(), "inner");
    auto sub = std::find(walk.foldersDone.begin(), walk.foldersDone.end(), "sub");
    // Post-order: inner is reported done before its parent sub.
    EXPECT_LT(inner, sub) << "a folder is done after its subfolders";
    EXPECT_THAT(walk.errors, IsEmpty());
}

TEST(FolderWalk, MeetsAMountedFolderWithoutEnteringIt) {
    std::string deep = "top";
    // maxOpenFolders + 8 levels puts the deep mount below the depth at which the walk keeps its
    // parents open.
    for (std::size_t level = 0; level < platform::FolderWalk::maxOpenFolders + 8; ++level) deep += "/d";
    struct Case {
        const char* situation;
        std::string mountAt;  // below the tree
    };
    // Near the top every parent is still open; deep down they are found again through "..".
    const Case cases[] = {{"near the top", "top/sub/mnt"}, {"deep down", deep + "/mnt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TempTree tree;
        tree.file("elsewhere/inside");
        tree.file("top/sub/own");
        tree.dir(c.mountAt);
        // elsewhere is bind-mounted onto the mount point. Where mounting is not allowed, the whole
        // test is skipped instead of failing.
        ScopedBindMount bound(tree.path("elsewhere"), tree.path(c.mountAt));
        if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();

        RecordingWalk walk;
        ASSERT_TRUE(walk.run(tree.path("top")));

        // own is the only entry; inside, reachable only through the mount, never appears.
        EXPECT_THAT(walk.entries, ElementsAre("own"));
        EXPECT_THAT(walk.mountPoints, ElementsAre("mnt"));
        // mnt is reported as a mount point, never as a finished folder.
        EXPECT_THAT(walk.foldersDone, Not(Contains("mnt")));
        EXPECT_THAT(walk.errors, IsEmpty());
    }
}

TEST(FolderWalk, TopMustBeARealFolder) {
    TempTree tree;
    tree.dir("folder");
    RecordingWalk walk;
    // run rejects a symlink to a folder, a regular file and a missing path.
    EXPECT_FALSE(walk.run(tree.symlink("link", tree.path("folder"))));
    EXPECT_FALSE(walk.run(tree.file("file")));
    EXPECT_FALSE(walk.run(tree.path("missing")));
}

TEST(FolderWalk, DeepTreesNeedOnlyAFewDescriptors) {
    TempTree tree;
    std::string relative = "top";
    for (int level = 0; level < 300; ++level) {
        // A side folder at every level is still waiting when deeper levels close this one.
        tree.file(relative + "/side/leaf");
        relative += "/d" + std::to_string(level);
    }
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    rlimit tight = saved;
    // The limit allows the descriptors already open, the walk's maxOpenFolders and 8 spare. A walk
    // holding one descriptor per level of 300 would run out.
    tight.rlim_cur = openDescriptors() + platform::FolderWalk::maxOpenFolders + 8;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);

    RecordingWalk walk;
    // The result is kept and the old limit restored before any assertion, so an early return
    // cannot leave the tight limit in place.
    bool ran = walk.run(tree.path("top"));
    ::setrlimit(RLIMIT_NOFILE, &saved);

    ASSERT_TRUE(ran);
    EXPECT_EQ(std::count(walk.entries.begin(), walk.entries.end(), "leaf"), 300);
    // The loop creates side/leaf at each level before descending, so there are 300 side folders
    // and the folders d0 to d298. d299 is only named, never created.
    EXPECT_EQ(walk.foldersDone.size(), 300u + 299u);
    EXPECT_THAT(walk.errors, IsEmpty());
}

TEST(FolderWalk, AFolderMovedAwayBeneathAClosedParentEndsTheWalkCleanly) {
    TempTree tree;
    const int depth = 50;
    std::string bottom = chain(tree, "top", depth);
    tree.file(bottom + "/trigger");
    // Frames beyond the descriptor budget are closed, from the top down; d18's parent is one of them.
    std::string moved = "top";
    // moved is top/d0/…/d18, the folder renamed away while the walk is at the bottom of the chain.
    for (int level = 0; level <= 18; ++level) moved += "/d" + std::to_string(level);
    tree.dir("elsewhere");
    const std::size_t before = openDescriptors();

    RecordingWalk walk;
    walk.whenSeen = [&](const std::string& name) {
        // The rename happens inside the onEntry callback for trigger, in the middle of the walk.
        if (name == "trigger") std::filesystem::rename(tree.path(moved), tree.path("elsewhere/d18"));
    };
    ASSERT_TRUE(walk.run(tree.path("top")));

    // The only error is ESTALE, and run still returns true.
    EXPECT_THAT(walk.errors, ElementsAre(ESTALE));
    EXPECT_THAT(walk.entries, Contains("trigger"));
    // Every descriptor the walk opened is closed again after the early end.
    EXPECT_EQ(openDescriptors(), before);
}

} // namespace
