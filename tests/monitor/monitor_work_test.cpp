// What the monitor's background work does with a Trash it may not fully touch, checked as an
// ordinary user (permission bits do not stop root).
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

#include "models/monitor/monitor_work.h"
#include "core/junk/trash_size.h"
#include "platform/remove_tree.h"
#include "support/linked_trash.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// The inner folder is made read-only (0555), so an ordinary user cannot unlink its file. verrou
// stays, while libre.txt and its info go; the report counts 1 and words the failure with the
// EACCES reason.
TEST(MonitorWork, EmptyTrashRemovesTheRestAroundAnEntryThatCannotBeDeleted) {
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    // roots.uid is set to the same unprivileged user that runUnprivileged runs the body as.
    roots.uid = unprivilegedUid();
    const std::string files = roots.trashFiles(), info = roots.trashInfo();
    tree.file("home/.local/share/Trash/files/verrou/interne/fichier", "en cours d'utilisation");
    tree.file("home/.local/share/Trash/info/verrou.trashinfo", "[Trash Info]\n");
    tree.file("home/.local/share/Trash/files/libre.txt", "x");
    tree.file("home/.local/share/Trash/info/libre.txt.trashinfo", "[Trash Info]\n");
    ::chmod((files + "/verrou/interne").c_str(), 0555);

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        const CleanReport report = MonitorWork::emptyTrash(roots);
        // The entry that stayed is named with the reason; the one that went is counted.
        const bool reported = report.count == 1 && report.errors.size() == 1 &&
                              report.errors[0] == "verrou : Impossible de supprimer l'élément : " +
                                                      platform::removalFailure(EACCES);
        return reported && !fs::exists(files + "/libre.txt") && !fs::exists(info + "/libre.txt.trashinfo") &&
               fs::exists(files + "/verrou/interne/fichier") && fs::exists(info + "/verrou.trashinfo");
    }));
}

// With files/ at mode 0, trashSize gives nothing, and emptying finds nothing to remove and reports
// no error. The mode is restored before checking that the file is still there.
TEST(MonitorWork, AnUnreadableTrashHasNoSizeAndIsLeftAlone) {
    TempTree tree;
    SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    roots.uid = unprivilegedUid();
    const std::string kept = tree.file("home/.local/share/Trash/files/gardé.txt", "x");
    ::chmod(roots.trashFiles().c_str(), 0);

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        if (junk::trashSize(roots)) return false;
        const CleanReport report = MonitorWork::emptyTrash(roots);
        return report.count == 0 && report.errors.empty();  // nothing to delete, nothing failed
    }));
    ::chmod(roots.trashFiles().c_str(), 0755);
    EXPECT_TRUE(fs::exists(kept));
}

// Two linked layouts: with files/ linked elsewhere, the Trash is not measured; with the Trash
// linked into the system, it is measured. In both cases the kept file survives emptying.
TEST(MonitorWork, ATrashLeadingElsewhereHasNoSizeOrIsLeftWhereItReallyIsProtected) {
    struct Case {
        LinkedTrash trash;
        bool measured;
    };
    for (const Case& c : {Case{filesLinkedElsewhere, false}, Case{trashLinkedIntoTheSystem, true}}) {
        SCOPED_TRACE(c.trash.situation);
        TempTree tree;
        SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
        const std::string kept = c.trash.layOut(tree, roots);

        EXPECT_EQ(junk::trashSize(roots).has_value(), c.measured);
        MonitorWork::emptyTrash(roots);

        EXPECT_TRUE(fs::exists(kept));
    }
}

} // namespace
