// What the monitor's background work does with a Trash it may not fully touch, checked as an
// ordinary user (permission bits do not stop root).
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "models/monitor/monitor_work.h"
#include "core/junk/trash_size.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

TEST(MonitorWork, EmptyTrashRemovesTheRestAroundAnEntryThatCannotBeDeleted) {
    TempTree tree;
    const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    const std::string files = roots.trashFiles(), info = roots.trashInfo();
    tree.file("home/.local/share/Trash/files/verrou/interne/fichier", "en cours d'utilisation");
    tree.file("home/.local/share/Trash/info/verrou.trashinfo", "[Trash Info]\n");
    tree.file("home/.local/share/Trash/files/libre.txt", "x");
    tree.file("home/.local/share/Trash/info/libre.txt.trashinfo", "[Trash Info]\n");
    ::chmod((files + "/verrou/interne").c_str(), 0555);

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        MonitorWork::emptyTrash(roots);
        return !fs::exists(files + "/libre.txt") && !fs::exists(info + "/libre.txt.trashinfo") &&
               fs::exists(files + "/verrou/interne/fichier") && fs::exists(info + "/verrou.trashinfo");
    }));
}

TEST(MonitorWork, AnUnreadableTrashHasNoSizeAndIsLeftAlone) {
    TempTree tree;
    const SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
    const std::string kept = tree.file("home/.local/share/Trash/files/gardé.txt", "x");
    ::chmod(roots.trashFiles().c_str(), 0);

    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        if (junk::trashSize(roots)) return false;
        MonitorWork::emptyTrash(roots);
        return true;
    }));
    ::chmod(roots.trashFiles().c_str(), 0755);
    EXPECT_TRUE(fs::exists(kept));
}

// A Trash that leads out of itself: through a linked files/ folder, or, itself linked into a
// folder declared protected.
TEST(MonitorWork, ATrashLeadingElsewhereHasNoSizeOrIsLeftWhereItReallyIsProtected) {
    struct Case {
        const char* situation;
        const char* link;    // relative to the tree
        const char* target;  // the folder the link leads to
        const char* kept;    // the file that must stay
        bool measured;
    };
    const Case cases[] = {
        {"files/ linked elsewhere", "home/.local/share/Trash/files", "disk/z", "disk/z/important.conf", false},
        {"the Trash linked into the system", "home/.local/share/Trash", "system/Trash",
         "system/Trash/files/important.conf", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        TempTree tree;
        SystemRoots roots = SystemRoots::forHome(tree.dir("home"));
        roots.protectedPlaces = {tree.dir("system")};
        tree.dir("home/.local/share/Trash/info");
        tree.dir("system/Trash/info");
        const std::string kept = tree.file(c.kept, "keep");
        fs::remove_all(tree.path(c.link));
        tree.symlink(c.link, tree.path(c.target));

        EXPECT_EQ(MonitorWork::trashSize(roots).has_value(), c.measured);
        MonitorWork::emptyTrash(roots);

        EXPECT_TRUE(fs::exists(kept));
    }
}

} // namespace
