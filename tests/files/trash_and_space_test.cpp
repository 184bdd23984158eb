// The move to the Trash as the engines see it, the root volume's capacity and the access probe.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/statvfs.h>

#include "core/files/fs.h"
#include "support/scoped_bind_mount.h"
#include "support/temp_tree.h"

namespace {

// Tests FS::trash on an ordinary item, a path that no longer exists, items that hold or are
// covered by a mount point, and an item whose folder has been swapped since it was scanned. A
// moved item lands in roots.trashFiles() with a matching .trashinfo in roots.trashInfo(), while a
// refused one throws FS::Error and stays where it was. It then checks FS::diskSpace against
// statvfs of "/", the full-disk-access probe hook and FS::saturatingAdd.
TEST(Trash, AnOrdinaryItemGoesToTheUsersTrash) {
    TempTree tree;
    const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    std::string item = tree.file("home/Downloads/old.zip", "zip");

    FS::trash(item, roots);

    EXPECT_FALSE(std::filesystem::exists(item));
    EXPECT_TRUE(std::filesystem::exists(roots.trashFiles() + "/old.zip"));
    EXPECT_TRUE(std::filesystem::exists(roots.trashInfo() + "/old.zip.trashinfo"));
}

TEST(Trash, AFailedMoveThrowsTheSystemReasonAndDeletesNothing) {
    TempTree tree;
    const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    try {
        // The error carries errno, and its text is a fixed prefix followed by the French system
        // message for ENOENT.
        FS::trash(tree.path("home/vanished"), roots);
        ADD_FAILURE() << "no error";
    } catch (const FS::Error& error) {
        EXPECT_EQ(error.code, ENOENT);
        EXPECT_EQ(std::string(error.what()),
                  "Impossible de placer l'élément dans la Corbeille : Aucun fichier ou dossier de ce nom");
    }
}

TEST(Trash, AnItemThatIsOrHoldsAMountPointStaysWithItsReason) {
    struct Case {
        const char* situation;
        const char* mountAt;  // below the item's folder
    };
    const Case cases[] = {
        {"a folder bound deep inside", "home/Caches/app/a/b/mnt"},
        {"a folder bound over the item itself", "home/Caches/app"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TempTree tree;
        const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
        const std::string kept = tree.file("elsewhere/data/kept", "keep");
        tree.file("home/Caches/app/a/plain", "p");
        ScopedBindMount bound(tree.path("elsewhere/data"), tree.dir(c.mountAt));
        if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();
        try {
            FS::trash(tree.path("home/Caches/app"), roots);
            ADD_FAILURE() << "moved";
        } catch (const FS::Error& error) {
            EXPECT_EQ(std::string(error.what()), "Un volume est monté dans l'élément : il reste en place");
        }
        // The mounted content must still be reachable through the mount point, so nothing under
        // the item was moved.
        EXPECT_TRUE(std::filesystem::exists(tree.path(c.mountAt) + "/kept"));
        EXPECT_FALSE(std::filesystem::exists(roots.trashFiles() + "/app"));
    }
}

TEST(Trash, AnItemWhoseFolderIsNoLongerTheOneExpectedStays) {
    TempTree tree;
    const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    const std::string item = tree.file("home/scanned/sub/film.mkv", "scanned");
    tree.file("elsewhere/film.mkv", "not scanned");
    auto folderId = [](const std::string& folder) {
        platform::Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        return platform::nodeIdOf(fd.get()).value();
    };
    // The node id of the folder as it was scanned. The folder is then renamed away and a link to
    // another folder takes its name, so the same path now leads elsewhere.
    const platform::NodeId scanned = folderId(tree.path("home/scanned/sub"));
    std::filesystem::rename(tree.path("home/scanned/sub"), tree.path("home/scanned/sub-away"));
    tree.symlink("home/scanned/sub", tree.path("elsewhere"));

    try {
        // The expected id no longer matches the folder the path reaches, so the move is refused
        // and the unscanned file stays.
        FS::trash(item, roots, {scanned, {}});
        ADD_FAILURE() << "moved";
    } catch (const FS::Error& error) {
        EXPECT_EQ(error.domain, "Tessora");
        EXPECT_EQ(std::string(error.what()), "Le dossier de l'élément a changé depuis la recherche");
    }
    EXPECT_TRUE(std::filesystem::exists(tree.path("elsewhere/film.mkv")));
    EXPECT_FALSE(std::filesystem::exists(roots.trashFiles() + "/film.mkv"));

    // Given the id of the folder the path now really reaches, the same path is accepted and that
    // folder's file is moved.
    FS::trash(item, roots, {folderId(tree.path("elsewhere")), {}});
    EXPECT_FALSE(std::filesystem::exists(tree.path("elsewhere/film.mkv")));
}

TEST(DiskSpace, ReadsTheRootVolume) {
    struct statvfs vfs;
    ASSERT_EQ(::statvfs("/", &vfs), 0);
    FS::DiskSpace space = FS::diskSpace();
    // total is the root volume's block count times its fragment size.
    EXPECT_EQ(space.total, std::int64_t(vfs.f_blocks * vfs.f_frsize));
    EXPECT_GT(space.total, 0);
    EXPECT_GE(space.free, 0);
    EXPECT_LE(space.free, space.total);
}

TEST(FullDiskAccess, GrantedHereUnlessAProbeSaysOtherwise) {
    EXPECT_TRUE(FS::hasFullDiskAccess());
    // The probe is process-wide, and setting an empty function brings back the default answer, so
    // later tests are not affected.
    FS::setFullDiskAccessProbe([] { return false; });
    EXPECT_FALSE(FS::hasFullDiskAccess());
    FS::setFullDiskAccessProbe({});
    EXPECT_TRUE(FS::hasFullDiskAccess());
}

TEST(SaturatingAdd, StaysInsideTheSigned64BitRange) {
    // Sums that would overflow clamp at the nearest bound instead of wrapping.
    EXPECT_EQ(FS::saturatingAdd(INT64_MAX - 1, 5), INT64_MAX);
    EXPECT_EQ(FS::saturatingAdd(INT64_MIN + 1, -5), INT64_MIN);
    EXPECT_EQ(FS::saturatingAdd(40, 2), 42);
}

} // namespace
