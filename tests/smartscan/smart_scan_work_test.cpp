/*
 * Tests the steps of a smart scan's clean that work on a real Trash laid in a temporary tree, plus
 * the choice of the heaviest app of the user. The fixture makes files under "outside/", puts them
 * in the Trash through platform::Trash and hands back their paths inside it. Each Trash test runs
 * SmartScanWork::emptyTrash on a CleanReport and checks what it adds to the count, the freed bytes
 * and the errors. A listing taken with trashEntries before new entries arrive marks which entries
 * are counted. Tests that need a refused deletion set roots.uid and run the step through
 * runUnprivileged.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "core/junk/trash_size.h"
#include "models/smartscan/smart_scan_work.h"
#include "platform/trash.h"
#include "support/linked_trash.h"
#include "support/path_exists.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

struct TrashWorkTest : ::testing::Test {
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    platform::Trash trash {roots};

    // Makes the file, then trashes its top folder, so "locked/inner/held.txt" puts the whole
    // "locked" tree in the Trash; a name without '/' gives find npos, and substr then keeps the
    // whole name.
    std::string trashed(const std::string& relative, std::size_t bytes) {
        tree.fileOfSize("outside/" + relative, bytes);
        const std::string top = relative.substr(0, relative.find('/'));
        const platform::TrashResult put = trash.put(tree.path("outside/" + top));
        EXPECT_TRUE(put.ok()) << put.message;
        return put.trashedPath;
    }
};

} // namespace

// Only read and search are left on inner, so the unprivileged user can list held.txt but not
// unlink it, and the entry fails with EACCES. The report already holds 2 items and 100 bytes from
// the junk step: the two deletable entries raise the count to 4 and add their sizes. The locked
// entry keeps its .trashinfo and first.txt loses its own.
TEST_F(TrashWorkTest, AnEntryThatCannotBeDeletedIsReportedWithItsReasonAndTheOthersGo) {
    const std::string first = trashed("first.txt", 4000);
    const std::string locked = trashed("locked/inner/held.txt", 2000);
    const std::string last = trashed("last.txt", 6000);
    const std::int64_t freeable = FS::size(first) + FS::size(last);
    fs::permissions(locked + "/inner", fs::perms::owner_read | fs::perms::owner_exec);
    roots.uid = unprivilegedUid();

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        CleanReport report;
        report.count = 2;  // what the junk step counted
        report.freed = 100;
        SmartScanWork::emptyTrash(roots, std::nullopt, report);
        const bool ok = report.errors == std::vector<std::string>{CacheScanner::erasureFailure(locked, EACCES)} &&
                        report.count == 4 &&
                        report.freed == 100 + freeable && !exists(first) && !exists(last) && exists(locked) &&
                        exists(roots.trashInfo() + "/locked.trashinfo") && !exists(roots.trashInfo() + "/first.txt.trashinfo");
        if (!ok) std::cerr << "errors " << report.errors.size() << ", count " << report.count << "\n";
        return ok;
    }));
}

// Only entries present in the note are counted; junk, added after it, is deleted but adds nothing.
// So the count is 1, and freed is older.txt's size, which the test expects to measure 4096 for its
// 4000 bytes.
TEST_F(TrashWorkTest, EntriesAddedSinceTheNoteAreDeletedWithoutBeingCountedAgain) {
    const std::string older = trashed("older.txt", 4000);
    const auto before = SmartScanWork::trashEntries(roots);
    ASSERT_TRUE(before.has_value());
    const std::string junk = trashed("junk-cache/data", 9000);

    CleanReport report;
    SmartScanWork::emptyTrash(roots, before, report);
    EXPECT_FALSE(exists(junk));
    EXPECT_FALSE(exists(older));
    EXPECT_EQ(report.count, 1);
    EXPECT_EQ(report.freed, 4096);
}

// Four entries go: alone, linked, pair and pair-again. linked.txt keeps a second name outside the
// Trash, so its data stays and is not counted. pair.txt and pair-again.txt share their data, which
// is freed once.
TEST_F(TrashWorkTest, EmptyingCountsOnlyTheDataWhoseLastLinkGoes) {
    const std::string alone = trashed("alone.txt", 40000);
    const std::string linked = trashed("linked.txt", 50000);
    ASSERT_EQ(::link(linked.c_str(), tree.path("outside/still-here").c_str()), 0);
    const std::string pair = trashed("pair.txt", 60000);
    ASSERT_EQ(::link(pair.c_str(), (roots.trashFiles() + "/pair-again.txt").c_str()), 0);
    const std::int64_t freeable = FS::size(alone) + FS::size(pair);

    CleanReport report;
    SmartScanWork::emptyTrash(roots, std::nullopt, report);

    EXPECT_TRUE(report.errors.empty());
    EXPECT_EQ(report.count, 4);
    EXPECT_EQ(report.freed, freeable) << "linked.txt is still held by its other name; pair.txt counts once";
    EXPECT_TRUE(exists(tree.path("outside/still-here")));
}

// The junk step moved a cache whose data an older entry also holds: nothing was freed then (the
// older link stayed), so emptying frees that data once, in whichever order the Trash lists them.
TEST_F(TrashWorkTest, DataOfAMovedJunkItemAndAnOlderEntryCountsOnceWhicheverIsListedFirst) {
    // Each older entry gets a hard link made outside and trashed after the note. Only the 8 noted
    // entries are counted, and each shared datum counts once, whichever of its two names is
    // deleted last.
    constexpr int pairs = 8;  // listing orders differ between file systems; several pairs meet both
    std::int64_t freeable = 0;
    std::vector<std::string> older;
    for (int i = 0; i < pairs; ++i) {
        older.push_back(trashed("older-" + std::to_string(i), 20000));
        freeable += FS::size(older.back());
    }
    const auto before = SmartScanWork::trashEntries(roots);
    ASSERT_TRUE(before.has_value());
    for (int i = 0; i < pairs; ++i) {
        const std::string cache = tree.path("outside/cache-" + std::to_string(i));
        ASSERT_EQ(::link(older[std::size_t(i)].c_str(), cache.c_str()), 0);
        ASSERT_TRUE(trash.put(cache).ok());
    }

    CleanReport report;
    SmartScanWork::emptyTrash(roots, before, report);

    EXPECT_TRUE(report.errors.empty());
    EXPECT_EQ(report.count, pairs);
    EXPECT_EQ(report.freed, freeable);
}

// With no category there is nothing to note. A category with the second argument true notes a
// listing; the same category with false notes none.
TEST_F(TrashWorkTest, WithoutJunkToMoveNothingIsNotedAndEveryEntryCounts) {
    trashed("older.txt", 4000);
    EXPECT_FALSE(SmartScanWork::cleanJunk({}, true, roots).trashBefore.has_value());
    const std::vector<CleanCategory> none = {CleanCategory{"logs", "", "", "", false, {}, true, {}}};
    EXPECT_TRUE(SmartScanWork::cleanJunk(none, true, roots).trashBefore.has_value());
    EXPECT_FALSE(SmartScanWork::cleanJunk(none, false, roots).trashBefore.has_value());
}

// With the files folder unreadable for the unprivileged user, the Trash has no size and emptying
// counts nothing and reports no error. The permissions are restored afterwards so kept can be
// checked and the tree removed.
TEST_F(TrashWorkTest, ATrashThatCannotBeListedMeasuresAbsentAndEmptiesNothing) {
    const std::string kept = trashed("kept.txt", 4000);
    fs::permissions(roots.trashFiles(), fs::perms::none);
    roots.uid = unprivilegedUid();
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        CleanReport report;
        SmartScanWork::emptyTrash(roots, std::nullopt, report);
        return !junk::trashSize(roots).has_value() && report.count == 0 && report.errors.empty();
    }));
    fs::permissions(roots.trashFiles(), fs::perms::owner_all);
    EXPECT_TRUE(exists(kept));
}

TEST_F(TrashWorkTest, ATrashLeadingElsewhereIsNeverEmptied) {
    // Both situations are laid in the same tree, one after the other, and each must leave its kept
    // path alone.
    for (const LinkedTrash& linked : {filesLinkedElsewhere, trashLinkedIntoTheSystem}) {
        SCOPED_TRACE(linked.situation);
        const std::string kept = linked.layOut(tree, roots);

        CleanReport report;
        SmartScanWork::emptyTrash(roots, std::nullopt, report);

        EXPECT_EQ(report.count, 0);
        EXPECT_TRUE(report.errors.empty());
        EXPECT_TRUE(exists(kept));
    }
}

// No entry carries a size, so the expected names follow from the skipping alone. With pid 4242,
// root is not the user's and us holds 4242, which leaves editor ahead of mail. With pid 1, us is
// the first of the user's apps. Root and us alone leave nothing.
TEST(HeaviestOwnApp, SkipsOtherUsersAndThisProgram) {
    auto make = [](const char* name, bool mine, std::vector<std::int32_t> pids) {
        AppUsage a;
        a.name = name;
        a.isMine = mine;
        a.pids = std::move(pids);
        return a;
    };
    const pid_t self = 4242;
    const std::vector<AppUsage> apps = {make("root", false, {1}), make("us", true, {7, self}),
                                        make("editor", true, {8}), make("mail", true, {9})};
    ASSERT_TRUE(SmartScanWork::heaviestOwnApp(apps, self).has_value());
    EXPECT_EQ(SmartScanWork::heaviestOwnApp(apps, self)->name, "editor");
    EXPECT_EQ(SmartScanWork::heaviestOwnApp(apps, 1)->name, "us");
    EXPECT_FALSE(SmartScanWork::heaviestOwnApp({apps[0], apps[1]}, self).has_value());
}
