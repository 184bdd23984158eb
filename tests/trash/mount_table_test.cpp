// The mount table: what each line says of a mount and who made it, lookups by id and by path, and
// the process's own table following mounts as they come and go.
#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <string>

#include "platform/descriptor.h"
#include "platform/mount_points.h"
#include "platform/mount_table.h"
#include "support/mount_id.h"
#include "support/scoped_bind_mount.h"
#include "support/temp_tree.h"

namespace {

TEST(MountTable, EachLineTellsWhereAMountIsAndWhoMadeIt) {
    // Lines follow the mountinfo layout: id, parent id, device, root, mount point, options,
    // optional fields, a lone "-", then type, source and super options. As the expected points
    // show, \040, \134 and \012 in a mount point read as space, backslash and newline.
    const platform::MountTable table(
        "22 1 0:21 / /proc rw,nosuid - proc proc rw\n"
        "36 35 98:0 /mnt1 /mnt/a\\040b\\134c rw,noatime master:1 shared:7 - ext3 /dev/root rw,errors=continue\n"
        "40 22 0:30 / /home/u/Library/Caches/x\\012y rw - tmpfs tmpfs rw\n"
        "51 22 0:41 / /home/u/shared rw,nosuid,nodev - fuse.bindfs /srv/x rw,user_id=4343,group_id=4343,allow_other\n"
        "52 22 0:42 / /media/u/disk rw - fuseblk /dev/sdb1 rw,user_id=4242,group_id=4242\n"
        "53 22 0:43 / /mnt/root-fuse rw - fuse src rw,user_id=0,group_id=0\n"
        "54 22 0:44 / /mnt/silent rw - fuse src rw,allow_other\n"
        "55 22 0:45 / /mnt/odd rw - fuse src rw,user_id=12x\n"
        "not a line of the table\n"
        "56 22 0:46 / relative rw - tmpfs tmpfs rw\n"
        "57 22 0:47 / /no/separator rw tmpfs tmpfs rw");
    struct Case {
        std::uint64_t id;
        const char* point;  // null: no such mount
        const char* type;
        // The proc, ext3 and tmpfs mounts read as made by uid 0. The fuse mounts take the user_id
        // super option, and without a whole-number user_id the maker is unknown.
        std::optional<uid_t> maker;
    };
    // Id 56 has a relative mount point and id 57 lacks the "-" separator, so neither is kept; the
    // junk line adds nothing, and 99 was never listed.
    const Case cases[] = {
        {22, "/proc", "proc", 0},
        {36, "/mnt/a b\\c", "ext3", 0},
        {40, "/home/u/Library/Caches/x\ny", "tmpfs", 0},
        {51, "/home/u/shared", "fuse.bindfs", 4343},
        {52, "/media/u/disk", "fuseblk", 4242},
        {53, "/mnt/root-fuse", "fuse", 0},
        {54, "/mnt/silent", "fuse", std::nullopt},
        {55, "/mnt/odd", "fuse", std::nullopt},
        {56, nullptr, nullptr, std::nullopt},
        {57, nullptr, nullptr, std::nullopt},
        {99, nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const platform::Mount* mount = table.byId(c.id);
        // Stops this case when presence differs, before mount is dereferenced.
        ASSERT_EQ(mount != nullptr, c.point != nullptr);
        if (!mount) continue;
        EXPECT_EQ(mount->point, c.point);
        EXPECT_EQ(mount->type, c.type);
        EXPECT_EQ(mount->maker, c.maker);
    }
}

TEST(MountTable, APathHoldsTheMountsAtItOrBelowItAndNoOther) {
    const platform::MountTable table("1 0 0:1 / / rw - ext4 /dev/root rw\n"
                                     "2 1 0:2 / /home/u/item/a/b rw - tmpfs tmpfs rw\n"
                                     "3 1 0:3 / /home/u/point rw - tmpfs tmpfs rw\n"
                                     "4 1 0:4 / /home/u/item-b rw - tmpfs tmpfs rw\n");
    struct Case {
        const char* path;
        bool holds;
    };
    const Case cases[] = {
        {"/home/u/item", true},    {"/home/u/item/a", true},  {"/home/u/item/a/b", true},
        {"/home/u/point", true},   {"/home/u/item-b", true},  {"/home/u/item/a/c", false},
        {"/home/u/poin", false},   {"/home/u/point2", false}, {"/home/u/item/a/b/c", false},
        {"/home/u/item-", false},  {"/", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A path holds a mount only when a mount point equals it or lies below it at a "/"
        // boundary. /home/u/item holds /home/u/item/a/b, but /home/u/item- and /home/u/poin hold
        // nothing. /home/u/item/a/b/c holds nothing either, since the point is above it. "/" holds
        // every mount.
        EXPECT_EQ(table.pointAtOrBelow(c.path), c.holds);
    }
}

TEST(MountTable, TheProcessTableFollowsMountsAsTheyComeAndGo) {
    TempTree tree;
    tree.dir("item/a/mnt");
    tree.dir("outside");
    // An O_PATH descriptor on the tree root; holdsMountPoint asks about a name relative to it.
    platform::Descriptor top(::open(tree.root().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    ASSERT_FALSE(platform::holdsMountPoint(top.get(), "item"));
    const auto before = platform::currentMountTable();
    ASSERT_TRUE(before);
    // mountIdAt gives the id of the mount holding the tree root, which must be in the table.
    EXPECT_TRUE(before->byId(mountIdAt(tree.root()))) << "the tree's own mount is listed";
    // Two reads with no mount change between them compare equal.
    EXPECT_EQ(platform::currentMountTable(), before) << "read again though nothing changed";
    {
        ScopedBindMount bound(tree.path("outside"), tree.path("item/a/mnt"));
        if (!bound.failure().empty()) GTEST_SKIP() << bound.failure();
        // The bind mount sits two levels under item and is seen through the held descriptor.
        EXPECT_TRUE(platform::holdsMountPoint(top.get(), "item"));
        // A fresh read lists the new mount under its id, at the path where it was made.
        const platform::Mount* mount = platform::currentMountTable()->byId(mountIdAt(tree.path("item/a/mnt")));
        ASSERT_TRUE(mount);
        EXPECT_EQ(mount->point, tree.path("item/a/mnt"));
    }
    // Once bound goes out of scope, item holds no mount point again.
    EXPECT_FALSE(platform::holdsMountPoint(top.get(), "item"));
}

} // namespace
