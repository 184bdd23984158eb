// Deleting for good: files, links and whole folders; links are never followed, mounted file
// systems never entered.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/descriptor.h"
#include "platform/mount_points.h"
#include "platform/remove_tree.h"
#include "support/on_disk.h"
#include "support/scoped_bind_mount.h"
#include "support/scoped_overlay.h"
#include "support/scoped_tmpfs.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"
#include "trash_fixture.h"

namespace {

// Tests platform::removeForGood, which deletes a file, link or whole folder and returns 0 or an
// errno value, or platform::mountPointLeft when a mount point stops it; it also tests
// platform::holdsMountPoint. Links are removed as links and their targets are left alone. A
// folder's walk stays on the item's own file system: whatever is mounted inside stays with its
// contents, while the rest of the item still goes. An optional FreedTally adds up the on-disk size
// of files whose last link is removed. Mount cases are skipped when mounting is not possible.
TEST(RemoveForGood, RemovesEachKindOfItem) {
    TempTree tree;
    tree.file("keep/data", "keep");
    const std::string items[] = {
        tree.file("file", "x"),
        tree.symlink("link-to-folder", tree.path("keep")),
        tree.symlink("dangling", tree.path("nowhere")),
        tree.file("tree/a/b/c", "deep"),
        tree.file("odd/line\nbreak\xff", "odd"),
    };
    // escape leads out of tree and loop leads back into it; both must go as links, leaving
    // keep/data in place and without the walk looping.
    tree.symlink("tree/a/escape", tree.path("keep"));
    tree.symlink("tree/loop", tree.path("tree"));

    // tree and odd are removed as whole folders; odd holds a name with a line break and an unusual
    // byte.
    for (const std::string& item : {items[0], items[1], items[2], tree.path("tree"), tree.path("odd")}) {
        EXPECT_EQ(platform::removeForGood(item), 0) << item;
        EXPECT_FALSE(exists(item)) << item;
    }
    EXPECT_EQ(readText(tree.path("keep/data")), "keep");
}

TEST(RemoveForGood, AMissingItemReportsIt) {
    TempTree tree;
    EXPECT_EQ(platform::removeForGood(tree.path("absent")), ENOENT);
    // An empty path is refused with EINVAL.
    EXPECT_EQ(platform::removeForGood(""), EINVAL);
}

TEST(RemoveForGood, AnUnreadableFolderStaysAndTheRestGoes) {
    TempTree tree;
    tree.file("item/closed/secret", "s");
    tree.file("item/open/plain", "p");
    ::chmod(tree.path("item/closed").c_str(), 0);

    // Run without privileges so that mode 0 really stops reading closed; removal goes past it,
    // deletes item/open, keeps item/closed, and reports EACCES.
    bool checked = runUnprivileged(tree.root(), [&] {
        return platform::removeForGood(tree.path("item")) == EACCES && !exists(tree.path("item/open")) &&
               exists(tree.path("item/closed"));
    });

    EXPECT_TRUE(checked);
}

} // namespace

namespace {

// Each case mounts something inside item, or over item itself, and expects mountPointLeft. What
// lies through the mount point must survive, and so must the outside originals.
TEST(RemoveForGood, StaysOnTheItemsOwnFileSystem) {
    struct Case {
        const char* situation;
        std::string mountAt;   // below the tree
        bool volume;           // a tmpfs, else the folder or file "outside/kept…" bound there
        bool file;
    };
    const Case cases[] = {
        {"a folder of the same device bound inside", "item/a/mnt", false, false},
        {"a volume mounted deep inside", "item/a/b/c/d/e/mnt", true, false},
        {"a file bound over a file inside", "item/a/bound", false, true},
        {"the item itself bound over", "item", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TempTree tree;
        tree.file("outside/folder/kept", "keep");
        tree.dir("outside/folder/empty");
        const std::string outsideFile = tree.file("outside/kept-file", "keep");
        tree.file("item/a/plain", "p");
        const std::string target = c.file ? tree.file(c.mountAt, "covered") : tree.dir(c.mountAt);
        std::optional<ScopedTmpfs> volume;
        std::optional<ScopedBindMount> bound;
        std::string kept;       // a file reached through the mount point
        std::string keptEmpty;  // an empty folder reached through it: only the walk's own check keeps it
        if (c.volume) {
            volume.emplace(target, 1 << 20);
            if (!volume->mounted()) GTEST_SKIP() << "mounting a volume needs root";
            kept = tree.file(c.mountAt + "/kept", "keep");
            keptEmpty = tree.dir(c.mountAt + "/empty");
        } else {
            bound.emplace(c.file ? outsideFile : tree.path("outside/folder"), target);
            if (!bound->failure().empty()) GTEST_SKIP() << bound->failure();
            kept = c.file ? target : target + "/kept";
            if (!c.file) keptEmpty = target + "/empty";
        }

        EXPECT_EQ(platform::removeForGood(tree.path("item")), platform::mountPointLeft);

        EXPECT_EQ(readText(kept), "keep");
        if (!keptEmpty.empty()) {
            EXPECT_TRUE(exists(keptEmpty)) << "an empty folder beyond the mount point stays";
        }
        EXPECT_TRUE(exists(tree.path("outside/folder/empty")));
        EXPECT_EQ(readText(c.file ? outsideFile : tree.path("outside/folder/kept")), "keep");
        EXPECT_TRUE(exists(target));
        // When item itself is bound over, item/a/plain lies under the mount, so it is not checked.
        if (c.mountAt != "item") {
            EXPECT_FALSE(exists(tree.path("item/a/plain"))) << "the rest goes";
        }
    }
}

// On an overlay whose layers lie on different file systems (as on a live system), each file of a
// lower layer shows its layer's device. It is the overlay's own file all the same, removed with its
// folder or alone; a folder bound inside the overlay is still left in place.
TEST(RemoveForGood, RemovesAnOverlaysFilesWhicheverLayerHoldsThem) {
    TempTree tree;
    ScopedOverlay overlay(tree.dir("overlay"));
    tree.file("overlay/lower0/item/a/one", "1");
    tree.file("overlay/lower1/item/b/two", "2");
    tree.file("overlay/lower1/alone", "3");
    if (const std::string why = overlay.mount(); !why.empty()) GTEST_SKIP() << why;
    // Written after mounting, so unlike one and two it lies in the overlay's upper folder.
    tree.file("overlay/merged/item/b/three", "3");  // in the upper layer
    const std::string merged = overlay.merged();

    EXPECT_EQ(platform::removeForGood(merged + "/alone"), 0);
    EXPECT_EQ(platform::removeForGood(merged + "/item"), 0);
    EXPECT_FALSE(exists(merged + "/alone"));
    EXPECT_FALSE(exists(merged + "/item"));

    tree.file("overlay/merged/again/a/one", "1");
    tree.file("outside/kept", "keep");
    ScopedBindMount bound(tree.path("outside"), tree.dir("overlay/merged/again/a/mnt"));
    if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();
    // The folder bound at again/a/mnt stays, and the rest of again goes.
    EXPECT_EQ(platform::removeForGood(merged + "/again"), platform::mountPointLeft);
    EXPECT_EQ(readText(merged + "/again/a/mnt/kept"), "keep");
    EXPECT_FALSE(exists(merged + "/again/a/one"));
}

TEST(RemoveForGood, CountsTheDataWhoseLastLinkGoes) {
    struct Case {
        const char* situation;
        std::vector<std::string> files;                           // below the tree, 20 KB each
        std::vector<std::pair<std::string, std::string>> links;   // new name, existing name
        std::vector<std::string> freedFiles;                      // whose data the removal frees
    };
    const Case cases[] = {
        {"a file alone", {"item"}, {}, {"item"}},
        {"a file with another link outside", {"item"}, {{"outside", "item"}}, {}},
        {"a folder: one file alone, one linked outside, one linked twice inside",
         {"item/alone", "item/shared", "item/twice"},
         {{"outside", "item/shared"}, {"item/sub/twice-again", "item/twice"}},
         {"item/alone", "item/twice"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TempTree tree;
        for (const std::string& file : c.files) tree.fileOfSize(file, 20000);
        for (const auto& [name, existing] : c.links) {
            // Makes the parent of the new link name, or just the tree root for a bare name, before
            // the hard link is made.
            tree.dir(name.find('/') == std::string::npos ? "." : name.substr(0, name.rfind('/')));
            ASSERT_EQ(::link(tree.path(existing).c_str(), tree.path(name).c_str()), 0);
        }
        std::int64_t expected = 0;
        // Only files whose data goes are summed. A file also linked outside keeps its data, while
        // item/twice, whose two links both lie inside item, counts once.
        for (const std::string& file : c.freedFiles) expected += onDisk(tree.path(file));

        platform::FreedTally freed;
        EXPECT_EQ(platform::removeForGood(tree.path("item"), &freed), 0);

        EXPECT_FALSE(exists(tree.path("item")));
        EXPECT_EQ(freed.bytes(), expected);
    }
}

TEST(MountPoints, AnItemHoldsOneAtItsPlaceOrAnywhereBelow) {
    TempTree tree;
    tree.file("outside/kept", "keep");
    tree.dir("item/a/b/mnt");
    tree.dir("item-b/c");
    tree.file("item/plain", "p");
    ScopedBindMount bound(tree.path("outside"), tree.path("item/a/b/mnt"));
    if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();
    platform::Descriptor top(::open(tree.root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    platform::Descriptor inner(::open(tree.path("item/a/b").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));

    // holdsMountPoint is true when the name itself or anything below it is a mount point; item-b
    // is false even though it begins like item.
    EXPECT_TRUE(platform::holdsMountPoint(top.get(), "item"));
    EXPECT_TRUE(platform::holdsMountPoint(inner.get(), "mnt"));
    EXPECT_FALSE(platform::holdsMountPoint(top.get(), "item-b")) << "a name that only begins the same way";
    EXPECT_FALSE(platform::holdsMountPoint(top.get(), "outside"));
}

} // namespace
