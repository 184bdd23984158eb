// Which places are the user's own: nobody else may change the way to them. Folders are given to
// made-up users (tests run as root), so the hostile cases are real ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

#include "platform/file_io.h"
#include "platform/own_place.h"
#include "support/fake_owners.h"
#include "support/mount_id.h"
#include "support/path_exists.h"
#include "support/scoped_bind_mount.h"
#include "support/temp_tree.h"

namespace {

using platform::WayFault;
using namespace FakeOwners;

// Tests platform::holdOwnPlace, holdOwnSubfolder and holdOwnHome, which walk a path for a given
// user and return an OwnPlace. On success it holds a folder descriptor along with the path
// reached. On failure it holds a WayFault, the path of the folder or link found at fault, and no
// valid folder. The fixture builds folders in a TempTree and hands them to made-up owners through
// give, so each test is skipped unless canGiveAway allows that. The cases cover owners, group and
// world write bits, sticky folders, links, access lists, making missing folders, renames after the
// hold, and mounts judged against a supplied table.
constexpr gid_t rootGroup = 0;
// The case table calls this gid "the group of all users"; unlike rootGroup, group write through it
// is open to others even when the judgement is for root.
constexpr gid_t usersGroup = 100;

// Each helper only checks give with EXPECT_TRUE, so a failed hand-over is reported with the
// relative path while the test goes on using the path.
class OwnPlaceTest : public ::testing::Test {
protected:
    TempTree tree;

    void SetUp() override {
        // Skipping here keeps every body from running with the wrong owners, which would turn the
        // hostile cases into harmless ones.
        if (!canGiveAway()) GTEST_SKIP() << "giving folders to other users needs root";
    }
    // Makes the folder with tree.dir, then sets owner, mode and group through give; the absolute
    // path is returned even when give fails.
    std::string folder(const std::string& relative, uid_t owner, mode_t mode = 0755, gid_t group = gid_t(-1)) const {
        const std::string path = tree.dir(relative);
        EXPECT_TRUE(give(path, owner, mode, group)) << relative;
        return path;
    }
    // The owner defaults to root, so a link belongs to another user only when a case asks for it;
    // a relative target is stored exactly as written.
    std::string link(const std::string& relative, const std::string& target, uid_t owner = 0) const {
        const std::string path = tree.symlink(relative, target);
        EXPECT_TRUE(give(path, owner)) << relative;
        return path;
    }
};

// stat follows links, so this is the inode of the folder the path finally names; a path that
// cannot be stat'ed gives 0.
std::uint64_t inodeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// One folder on the way to the place ("way"), then the place inside it ("way/place").
TEST_F(OwnPlaceTest, EveryFolderOnTheWayBelongsToTheUserOrRootAndNobodyElseMayWriteIt) {
    // Each case builds case<N>/way/place, where case<N> belongs to root with mode 0755, and way
    // and place take the case's owners, modes and group.
    struct Case {
        const char* situation;
        uid_t owner;      // of the folder on the way
        mode_t mode;
        gid_t group;      // of the folder on the way (-1: root's)
        uid_t placeOwner;
        mode_t placeMode;
        uid_t judgedFor;
        const char* judged;  // the place judged, below the case's folder
        WayFault fault;
        const char* faultAt;  // below the case's folder; empty when the way passes
    };
    // Group write is open unless the group is root's and the judgement is for root. Mode 0775 with
    // rootGroup passes for uid 0 but fails for user, and 0775 with usersGroup fails for both. A
    // sticky 01777 way lets a place through when that place is the user's or root's, yet is itself
    // open when it is the place judged.
    const Case cases[] = {
        {"a folder of root", 0, 0755, gid_t(-1), user, 0755, user, "way/place", WayFault::none, ""},
        {"a folder of the user", user, 0755, gid_t(-1), user, 0700, user, "way/place", WayFault::none, ""},
        {"a folder of the user, set-group-id", user, 02755, gid_t(-1), user, 0700, user, "way/place", WayFault::none, ""},
        {"a folder of another user", other, 0755, gid_t(-1), user, 0755, user, "way/place", WayFault::foreignOwner, "way"},
        {"the place itself another user's", user, 0755, gid_t(-1), other, 0755, user, "way/place", WayFault::foreignOwner,
         "way/place"},
        {"writable by root's group, judged for a user", 0, 0775, rootGroup, user, 0755, user, "way/place",
         WayFault::openToOthers, "way"},
        {"writable by the group of all users", user, 0775, usersGroup, user, 0755, user, "way/place",
         WayFault::openToOthers, "way"},
        {"writable by a group the system does not know", user, 0775, gid_t(user), user, 0755, user, "way/place",
         WayFault::openToOthers, "way"},
        {"writable by root's own group, judged for root", 0, 0775, rootGroup, 0, 0755, 0, "way/place", WayFault::none,
         ""},
        {"writable by the group of all users, judged for root", 0, 0775, usersGroup, 0, 0755, 0, "way/place",
         WayFault::openToOthers, "way"},
        {"writable by everyone", user, 0777, gid_t(-1), user, 0755, user, "way/place", WayFault::openToOthers, "way"},
        {"writable by everyone, judged for root", 0, 0777, gid_t(-1), 0, 0755, 0, "way/place", WayFault::openToOthers,
         "way"},
        {"sticky, to a folder of the user", 0, 01777, gid_t(-1), user, 0700, user, "way/place", WayFault::none, ""},
        {"sticky, to a folder of root", 0, 01777, gid_t(-1), 0, 0755, user, "way/place", WayFault::none, ""},
        {"sticky, to a folder of another user", 0, 01777, gid_t(-1), other, 0755, user, "way/place",
         WayFault::foreignOwner, "way/place"},
        {"sticky and writable by everyone, as the place itself", 0, 01777, gid_t(-1), user, 0755, user, "way",
         WayFault::openToOthers, "way"},
        {"the place writable by everyone", user, 0755, gid_t(-1), user, 0777, user, "way/place",
         WayFault::openToOthers, "way/place"},
        {"the place sticky and writable by everyone", user, 0755, gid_t(-1), user, 01777, user, "way/place",
         WayFault::openToOthers, "way/place"},
        {"a sticky folder nobody else may write", user, 01755, gid_t(-1), user, 0755, user, "way/place",
         WayFault::none, ""},
    };
    // Each case gets its own base folder, so the folders of earlier cases never lie on a later
    // case's way.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const std::string base = "case" + std::to_string(index++);
        folder(base, 0);
        // Making the place first creates way along with it; way's owner, mode and group are set
        // afterwards, so they are exactly the ones the case asks for.
        folder(base + "/way/place", c.placeOwner, c.placeMode);
        folder(base + "/way", c.owner, c.mode, c.group);

        // judged may be "way" itself, as in the case that judges the sticky folder, so the path is
        // taken from the case.
        const platform::OwnPlace place = platform::holdOwnPlace(tree.path(base + "/" + c.judged), c.judgedFor);

        EXPECT_EQ(place.fault, c.fault);
        if (c.fault == WayFault::none) {
            EXPECT_EQ(place.path, tree.path(base + "/" + c.judged));
            // The held descriptor must name the same inode as the returned path, so the folder
            // held is the one that was judged.
            EXPECT_EQ(platform::nodeIdOf(place.folder.get())->inode, inodeOf(place.path));
        } else {
            // The path points at the first folder or link at fault. For example, a world-writable
            // way gives "way" even though way/place was asked for.
            EXPECT_EQ(place.path, tree.path(base + "/" + c.faultAt));
            EXPECT_FALSE(place.folder.valid());
            EXPECT_TRUE(place.unsafe());
        }
    }
}

// All judgements are for user; when the way passes, the returned path is where the links lead
// rather than the path asked for.
TEST_F(OwnPlaceTest, LinksAreFollowedAndWhatTheyLeadThroughIsJudged) {
    folder("open", 0, 0777);
    folder("open/target", user);
    folder("sticky", 0, 01777);
    folder("sticky/target", user);
    folder("safe", 0);
    folder("safe/target", user);
    folder("safe/deep/inner", user);
    folder("loop", 0);
    link("safe/toOpen", tree.path("open/target"));
    // Both links lie in the world-writable sticky folder; only the one given to user is accepted
    // there, while another user's link in safe passes.
    link("sticky/theirs", tree.path("safe/target"), other);
    link("sticky/mine", tree.path("safe/target"), user);
    link("safe/theirs", tree.path("safe/target"), other);
    // Resolved from safe: deep/inner/../../target goes down into safe/deep/inner and up twice,
    // ending at safe/target.
    link("safe/relative", "deep/inner/../../target");
    // a and b point at each other, so following never ends; the walk has to stop with
    // tooManyLinks.
    link("loop/a", tree.path("loop/b"));
    link("loop/b", tree.path("loop/a"));

    struct Case {
        const char* situation;
        const char* judged;
        WayFault fault;
        const char* at;  // the place reached, or the folder or link at fault
    };
    const Case cases[] = {
        {"a link through a folder everyone may write", "safe/toOpen", WayFault::openToOthers, "open"},
        {"a link of another user in a sticky folder", "sticky/theirs", WayFault::foreignLink, "sticky/theirs"},
        {"a link of the user in a sticky folder", "sticky/mine", WayFault::none, "safe/target"},
        {"a link of another user in a folder nobody else may write", "safe/theirs", WayFault::none, "safe/target"},
        {"a relative link with parent steps", "safe/relative", WayFault::none, "safe/target"},
        {"a link loop", "loop/a", WayFault::tooManyLinks, ""},
        {"a missing folder", "safe/absent/more", WayFault::missing, "safe/absent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const platform::OwnPlace place = platform::holdOwnPlace(tree.path(c.judged), user);
        EXPECT_EQ(place.fault, c.fault);
        // The loop case has an empty at and skips the path check, since no single place is reached
        // there.
        if (*c.at) {
            EXPECT_EQ(place.path, tree.path(c.at));
        }
        // A folder is held exactly when there is no fault.
        EXPECT_EQ(place.folder.valid(), c.fault == WayFault::none);
    }
}

// Chains of 40 and 41 links end at end; exists on path + "/." shows where the system's own lookup
// gives up, and holdOwnPlace must stop at the same count.
TEST_F(OwnPlaceTest, AsManyLinksAreFollowedAsTheSystemFollowsAndNoMore) {
    folder("links", 0);
    folder("end", user);
    // link0 -> link1 -> ... -> link(n-1) -> end
    auto chain = [&](int count) {
        const std::string prefix = "links/c" + std::to_string(count) + "-";
        for (int i = 0; i < count; ++i) {
            // Link i points at link i+1 and the last one at end, so chain(40) makes c40-0 through
            // c40-39.
            const std::string target = i + 1 == count ? tree.path("end") : tree.path(prefix + std::to_string(i + 1));
            link(prefix + std::to_string(i), target);
        }
        return tree.path(prefix + "0");
    };
    // The prefixes c40- and c41- let both chains share the links folder.
    const std::string forty = chain(40), fortyOne = chain(41);

    EXPECT_TRUE(platform::holdOwnPlace(forty, user).ok());
    EXPECT_TRUE(exists(forty + "/."));  // the system follows as many
    const platform::OwnPlace tooMany = platform::holdOwnPlace(fortyOne, user);
    EXPECT_EQ(tooMany.fault, WayFault::tooManyLinks);
    EXPECT_FALSE(exists(fortyOne + "/.")) << "nor does the system";
}

TEST_F(OwnPlaceTest, AnAccessListThatLetsAnotherUserWriteCountsAsOpen) {
    const std::string way = folder("acl", 0, 0775, rootGroup);
    folder("acl/place", 0);
    // Group write alone passes here for root, so the later fault can only come from the access
    // list; the assert checks this before the list is written.
    ASSERT_TRUE(platform::holdOwnPlace(way + "/place", 0).ok()) << "root's own group alone";

    // user::rwx, user:OTHER:rwx, group::r-x, mask::rwx, other::r-x, as the kernel stores them.
    auto entry = [](std::uint16_t tag, std::uint16_t perm, std::uint32_t id) {
        // Each entry is 8 bytes, little-endian: 2 bytes tag, 2 bytes permissions, 4 bytes id.
        std::string bytes(8, '\0');
        for (int i = 0; i < 2; ++i) bytes[i] = char(tag >> (8 * i));
        for (int i = 0; i < 2; ++i) bytes[2 + i] = char(perm >> (8 * i));
        for (int i = 0; i < 4; ++i) bytes[4 + i] = char(id >> (8 * i));
        return bytes;
    };
    // A 4-byte header comes first, then the entries in the order the comment above lists them.
    std::string acl("\x02\0\0\0", 4);
    acl += entry(0x01, 7, ~0u) + entry(0x02, 7, other) + entry(0x04, 5, ~0u) + entry(0x10, 7, ~0u) +
           entry(0x20, 5, ~0u);
    // setxattr fails where the file system has no access lists; the test is then skipped, with
    // errno shown.
    if (::setxattr(way.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "no access lists on this file system: " << errno;

    const platform::OwnPlace place = platform::holdOwnPlace(way + "/place", 0);
    EXPECT_EQ(place.fault, WayFault::openToOthers);
    // The fault is laid at the folder carrying the list, not at the place below it.
    EXPECT_EQ(place.path, way);
}

TEST_F(OwnPlaceTest, MissingFoldersAreMadeOnlyOnTheWayAsWritten) {
    folder("base", user);
    link("base/dangling", tree.path("nowhere/at/all"));
    // With create set, missing folders on the way are made with createMode.
    const platform::PlaceOptions making{.create = true, .createMode = 0700};

    const platform::OwnPlace made = platform::holdOwnPlace(tree.path("base/new/deeper"), user, making);
    ASSERT_TRUE(made.ok()) << made.reason();
    struct stat st;
    ASSERT_EQ(::stat(tree.path("base/new/deeper").c_str(), &st), 0);
    // Masking with 07777 checks the mode exactly, so the new folder must be 0700 and nothing more.
    EXPECT_EQ(st.st_mode & 07777, 0700u);

    // The link leads to nowhere/at/all, which is absent; the walk reports missing and makes no
    // folder at the link's target.
    const platform::OwnPlace dangling = platform::holdOwnPlace(tree.path("base/dangling/more"), user, making);
    EXPECT_EQ(dangling.fault, WayFault::missing);
    EXPECT_FALSE(exists(tree.path("nowhere")));
}

TEST_F(OwnPlaceTest, TheFolderHeldIsTheOneJudgedWhateverHappensToItsName) {
    folder("mine", user);
    const platform::OwnPlace place = platform::holdOwnPlace(tree.path("mine"), user);
    ASSERT_TRUE(place.ok());
    const std::uint64_t judged = inodeOf(tree.path("mine"));

    // After the hold, mine is renamed away and a world-writable folder of another user takes its
    // name; the held descriptor must still name the first inode.
    ASSERT_EQ(::rename(tree.path("mine").c_str(), tree.path("moved").c_str()), 0);
    folder("mine", other, 0777);

    EXPECT_EQ(platform::nodeIdOf(place.folder.get())->inode, judged);
}

TEST_F(OwnPlaceTest, ASubfolderIsJudgedAndNeverFollowed) {
    folder("trash", user, 0700);
    folder("trash/files", user, 0700);
    folder("trash/open", user, 0777);
    folder("elsewhere", user);
    link("trash/info", tree.path("elsewhere"), user);
    const platform::OwnPlace trash = platform::holdOwnPlace(tree.path("trash"), user);
    ASSERT_TRUE(trash.ok());

    // A subfolder is judged by one name inside a held place: a link there fails as unreachable
    // with ENOTDIR, a world-writable one is openToOthers, and a name with .. is refused with
    // EINVAL.
    EXPECT_TRUE(platform::holdOwnSubfolder(trash, "files", user).ok());
    const platform::OwnPlace linked = platform::holdOwnSubfolder(trash, "info", user);
    EXPECT_EQ(linked.fault, WayFault::unreachable);
    EXPECT_EQ(linked.error, ENOTDIR);
    EXPECT_EQ(platform::holdOwnSubfolder(trash, "open", user).fault, WayFault::openToOthers);
    EXPECT_EQ(platform::holdOwnSubfolder(trash, "../trash", user).error, EINVAL);
}

// A root-owned folder passes as a folder on the way, but when it is the home itself it is a
// foreignOwner fault. The reason is the path, " : ", then the message.
TEST_F(OwnPlaceTest, AHomeMustBelongToTheUserEvenWhereRootsWouldDo) {
    folder("rootsHome", 0);
    folder("usersHome", user, 0700);

    EXPECT_TRUE(platform::holdOwnHome(tree.path("usersHome"), user).ok());
    const platform::OwnPlace home = platform::holdOwnHome(tree.path("rootsHome"), user);
    EXPECT_EQ(home.fault, WayFault::foreignOwner);
    EXPECT_EQ(home.reason(), tree.path("rootsHome") + " : ce dossier appartient à un autre utilisateur");
}

// This process's mount table with the line of the mount `id` told anew: its file system's type
// and super options, as another maker would have them; without that line when `type` is null.
std::string tableTelling(std::uint64_t id, const char* type, const std::string& options) {
    // Reads up to 64 MiB of the process's mount table. If reading fails the result stays empty, so
    // every mount is left out, not just the one named.
    const std::string real = platform::readSmallFile("/proc/self/mountinfo", 64u << 20).value_or("");
    // The id is the line's first field; matching id plus a space keeps id 12 from matching a line
    // that starts with 123.
    const std::string start = std::to_string(id) + " ";
    std::string table;
    std::size_t at = 0;
    while (at < real.size()) {
        // A last line without a newline ends at real.size(); at then passes the end and the loop
        // stops.
        const std::size_t end = std::min(real.find('\n', at), real.size());
        const std::string line = real.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(start)) {
            table += line + "\n";
        } else if (type) {
            // Keeps the fields before " - " and rewrites everything after it as the type, the word
            // source, and the options.
            table += line.substr(0, line.find(" - ")) + " - " + type + " source " + options + "\n";
        }
    }
    return table;
}

// The hostile case: another user's FUSE file system (bindfs --force-user=root) shows a folder of
// root's, in which a link leads to the user's own folder.
TEST_F(OwnPlaceTest, AFolderOnAFileSystemAnotherUserMountedIsNeverTheUsers) {
    // way/documents links here, so the second case judges through the mount into the user's own
    // folder.
    folder("home/Documents", user);
    struct Case {
        const char* situation;
        const char* type;     // the mount's file system as the table tells it; null: not in the table
        const char* options;  // its super options
        uid_t judgedFor;
        const char* judged;   // below the case's folder, whose "way" is the mount
        WayFault fault;       // at "way" when not none
    };
    // The verdict rests on user_id: 4343 is foreign even when judged for root. The user_id the
    // case calls the user's own passes, and so does 0. A FUSE mount without user_id, and a mount
    // missing from the table, are unknownMount; other types pass.
    const Case cases[] = {
        {"another user's FUSE file system", "fuse.bindfs", "rw,user_id=4343,group_id=4343,allow_other", user,
         "way/place", WayFault::foreignMount},
        {"another user's, through a link it holds", "fuse.bindfs", "rw,user_id=4343,group_id=4343,allow_other", user,
         "way/documents", WayFault::foreignMount},
        {"another user's FUSE block device", "fuseblk", "rw,user_id=4343,group_id=4343", user, "way/place",
         WayFault::foreignMount},
        {"another user's, judged for root", "fuse", "rw,user_id=4343,group_id=4343", 0, "way/place",
         WayFault::foreignMount},
        {"the user's own FUSE file system", "fuse.sshfs", "rw,user_id=4242,group_id=4242", user, "way/place",
         WayFault::none},
        {"root's FUSE file system", "fuse", "rw,user_id=0,group_id=0,allow_other", user, "way/place", WayFault::none},
        {"a FUSE file system that does not tell its maker", "fuse", "rw,allow_other", user, "way/place",
         WayFault::unknownMount},
        {"a file system of another kind", "tmpfs", "rw", user, "way/place", WayFault::none},
        {"a mount the table does not list", nullptr, "", user, "way/place", WayFault::unknownMount},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const std::string base = "mounted" + std::to_string(index++);
        folder(base, 0);
        const std::string way = folder(base + "/way", 0);
        // Binding way onto itself gives it a mount of its own whose line tableTelling rewrites; if
        // binding fails, the test is skipped.
        ScopedBindMount bound(way, way);
        if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();
        folder(base + "/way/place", c.judgedFor);
        link(base + "/way/documents", tree.path("home/Documents"));
        const platform::MountTable table(tableTelling(mountIdAt(way), c.type, c.options));
        const platform::PlaceOptions told{.mounts = &table};

        const platform::OwnPlace place = platform::holdOwnPlace(tree.path(base + "/" + c.judged), c.judgedFor, told);
        // A walk down to base must pass, and holdOwnSubfolder from there to way must give the same
        // fault as the full walk.
        const platform::OwnPlace above = platform::holdOwnPlace(tree.path(base), c.judgedFor, told);
        ASSERT_TRUE(above.ok()) << above.reason();
        const platform::OwnPlace sub = platform::holdOwnSubfolder(above, "way", c.judgedFor, told);

        EXPECT_EQ(place.fault, c.fault);
        EXPECT_EQ(sub.fault, c.fault);
        if (c.fault != WayFault::none) {
            EXPECT_EQ(place.path, way);
            EXPECT_TRUE(place.unsafe());
            EXPECT_FALSE(place.folder.valid());
        }
        if (c.fault == WayFault::foreignMount) {
            EXPECT_EQ(place.reason(), way + " : ce volume a été monté par un autre utilisateur");
        }
        // Without a supplied table, the real one shows the bind mount as root made it, so the same
        // path passes.
        EXPECT_TRUE(platform::holdOwnPlace(tree.path(base + "/" + c.judged), c.judgedFor).ok())
            << "judged by this process's own table, where root made the mount";
    }
}

TEST_F(OwnPlaceTest, ReasonsNameThePlaceAndSayWhy) {
    folder("open", 0, 0777);
    folder("open/place", user);
    // The place itself is fine, but the reason names the world-writable folder above it.
    const platform::OwnPlace place = platform::holdOwnPlace(tree.path("open/place"), user);
    EXPECT_EQ(place.reason(), tree.path("open") + " : un autre utilisateur peut modifier ce dossier");
}

} // namespace
