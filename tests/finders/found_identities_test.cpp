// The identities both finders give their entries, recorded by the walk as it held each folder
// open: the data each file names and the folder that held it, as the system tells them apart.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/finders/duplicate_finder.h"
#include "core/finders/large_file_scanner.h"
#include "finder_fixtures.h"
#include "support/scoped_overlay.h"
#include "support/scoped_tmpfs.h"
#include "support/temp_tree.h"

namespace {

using Found = std::function<std::vector<FileEntry>(const TempTree&)>;

std::vector<FileEntry> largeFiles(const TempTree& tree) {
    return LargeFileScanner::scan(tree.path("root"), 0, {}, SystemRoots::forHome(tree.path("home")));
}

std::vector<FileEntry> copies(const TempTree& tree) {
    std::vector<FileEntry> out;
    for (DuplicateGroup& group : DuplicateFinder::scan(tree.path("root"), 0, {}, SystemRoots::forHome(tree.path("home"))))
        out.insert(out.end(), group.files.begin(), group.files.end());
    return out;
}

platform::NodeId idOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return {std::uint64_t(st.st_dev), std::uint64_t(st.st_ino)};
}

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

TEST(FoundIdentities, AreTheFileAndTheFolderEachEntryWasFoundIn) {
    TempTree tree;
    const std::string content = fixtures::randomBytes(20000, 7);
    tree.file("root/top", content);
    tree.file("root/sub/inner", content);
    tree.file("root/sub/deeper/deepest", content);
    tree.dir("root/other");
    ASSERT_EQ(::link(tree.path("root/sub/inner").c_str(), tree.path("root/other/link").c_str()), 0);

    const std::pair<const char*, Found> engines[] = {{"large files", largeFiles}, {"duplicates", copies}};
    for (const auto& [engine, found] : engines) {
        SCOPED_TRACE(engine);
        const std::vector<FileEntry> entries = found(tree);
        ASSERT_EQ(entries.size(), 4u);
        for (const FileEntry& entry : entries) {
            EXPECT_EQ(entry.data, idOf(entry.url)) << entry.url;
            EXPECT_EQ(entry.folder, idOf(folderOf(entry.url))) << entry.url;
        }
    }
}

// The copy kept by the duplicates page must be the user's own: each copy says whose it is, hard
// links sharing their data's owner.
TEST(FoundIdentities, EveryCopyRecordsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to other users needs root";
    TempTree tree;
    const std::string content = fixtures::randomBytes(20000, 8);
    const std::string mine = tree.file("root/mine", content), theirs = tree.file("root/shared/theirs", content);
    const std::string link = tree.path("root/shared/link to theirs");
    ASSERT_EQ(::link(theirs.c_str(), link.c_str()), 0);
    ASSERT_EQ(::chown(mine.c_str(), 1000, 1000), 0);
    ASSERT_EQ(::chown(theirs.c_str(), 2000, 2000), 0);

    std::map<std::string, uid_t> owners;
    for (const FileEntry& entry : copies(tree)) owners[entry.url] = entry.owner;
    EXPECT_EQ(owners, (std::map<std::string, uid_t>{{mine, 1000}, {theirs, 2000}, {link, 2000}}));
}

// A file bound over a name from another file system is a mount of its own, not an entry of the
// folder: the walk leaves its data unknown rather than name it as one of the folder's files.
TEST(FoundIdentities, AFileBoundFromAnotherFileSystemHasItsFolderButNoDataIdentity) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting needs root";
    TempTree tree;
    ScopedTmpfs volume(tree.dir("volume"), 1 << 20);
    if (!volume.mounted()) GTEST_SKIP() << "tmpfs cannot be mounted here";
    const std::string source = tree.file("volume/source", "bound");
    const std::string mountPoint = tree.file("root/mounted");
    if (::mount(source.c_str(), mountPoint.c_str(), nullptr, MS_BIND, nullptr) != 0)
        GTEST_SKIP() << "mount --bind fails here: " << std::strerror(errno);

    const std::vector<FileEntry> entries = largeFiles(tree);
    ::umount2(mountPoint.c_str(), MNT_DETACH);

    ASSERT_EQ(fixtures::urls(entries), std::vector<std::string>{mountPoint});
    EXPECT_FALSE(entries[0].data.known());
    EXPECT_EQ(entries[0].folder, idOf(tree.path("root")));
}

// On an overlay whose layers lie on different file systems (as on a live system), each file of a
// lower layer shows its layer's device. Each is the overlay's own file all the same: both engines
// find it with the identity the system gives it, and files of two layers that share an inode
// number are no hard links of each other.
TEST(FoundIdentities, OnAnOverlayEachLayersFileIsFoundWithItsOwnIdentity) {
    TempTree tree;
    ScopedOverlay overlay(tree.dir("overlay"));
    const std::string photo = fixtures::randomBytes(20000, 7);
    // Made in the same order on each layer's fresh volume, the files get the same inode numbers.
    tree.file("overlay/lower0/a/photo.jpg", photo);
    tree.file("overlay/lower0/a/notes.bin", fixtures::randomBytes(20000, 8));
    tree.file("overlay/lower1/b/photo.jpg", photo);
    tree.file("overlay/lower1/b/notes.bin", fixtures::randomBytes(20000, 9));
    if (const std::string why = overlay.mount(); !why.empty()) GTEST_SKIP() << why;
    const std::string root = overlay.merged();
    const SystemRoots roots = SystemRoots::forHome(tree.path("home"));

    const std::vector<FileEntry> large = LargeFileScanner::scan(root, 0, {}, roots);
    ASSERT_EQ(large.size(), 4u);
    for (const FileEntry& entry : large) {
        EXPECT_EQ(entry.data, idOf(entry.url)) << entry.url;
        EXPECT_EQ(entry.folder, idOf(folderOf(entry.url))) << entry.url;
    }
    EXPECT_EQ(fixtures::paths(DuplicateFinder::scan(root, 0, {}, roots)),
              (std::vector<std::vector<std::string>>{{root + "/a/photo.jpg", root + "/b/photo.jpg"}}));
}

} // namespace
