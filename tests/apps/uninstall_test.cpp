/*
 * Tests Uninstall::moveToTrash on a fake Mac. The fixture builds one app bundle in ~/Applications
 * and three leftovers in ~/Library, two of them ticked; each test breaks one thing, runs the move
 * and checks the returned outcome and the files left behind. The outcome carries whether the
 * bundle moved, a report with a count, freed bytes and error lines, and the list of leftovers that
 * actually went. The sizes are chosen so that the freed sum shows exactly which pieces were
 * counted.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "apps/mac_layout.h"
#include "core/apps/uninstall.h"
#include "core/files/fs.h"
#include "support/path_exists.h"
#include "support/unprivileged.h"

namespace {

struct UninstallFixture : ::testing::Test {
    MacLayout mac;
    std::string bundle = mac.bundle(mac.userApps(), "Foo Bar.app", {{"CFBundleIdentifier", "com.example.FooBar"}});
    // The 7000 here, not the bundle's size on disk, is what the freed totals below add for the
    // bundle.
    InstalledApp app{bundle, "Foo Bar", "com.example.FooBar", std::nullopt, 7000};
    // Each leftover is a path, a size and whether it is ticked. The plist is unticked, so it must
    // stay in place and its 20 bytes never count.
    std::vector<Leftover> leftovers = {
        {mac.libraryFolder("Caches/com.example.foobar"), 300, true},
        {mac.libraryFile("Preferences/com.example.FooBar.plist"), 20, false},
        {mac.libraryFolder("Logs/Foo Bar"), 100, true},
    };
    // Moved entries keep their file names inside the Trash folder of the fake roots.
    std::string trashed(const std::string& name) const { return mac.roots.trashFiles() + "/" + name; }
};

TEST_F(UninstallFixture, MovesTheChosenLeftoversThenTheBundle) {
    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers, mac.roots);

    EXPECT_TRUE(outcome.bundleMoved);
    EXPECT_EQ(outcome.report.count, 3);
    EXPECT_EQ(outcome.report.freed, 300 + 100 + 7000);
    EXPECT_TRUE(outcome.report.errors.empty());
    EXPECT_FALSE(exists(bundle));
    EXPECT_TRUE(exists(trashed("Foo Bar.app")));
    EXPECT_TRUE(exists(trashed("com.example.foobar")));
    EXPECT_TRUE(exists(trashed("Foo Bar")));
    EXPECT_TRUE(exists(leftovers[1].url)) << "an unticked leftover stays";
    EXPECT_FALSE(exists(trashed("com.example.FooBar.plist")));
}

TEST_F(UninstallFixture, AVanishedLeftoverIsReportedAndTheRestGoesOn) {
    std::filesystem::remove_all(leftovers[0].url);

    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers, mac.roots);

    EXPECT_TRUE(outcome.bundleMoved);
    EXPECT_EQ(outcome.report.count, 2);
    EXPECT_EQ(outcome.report.freed, 100 + 7000);
    ASSERT_EQ(outcome.report.errors.size(), 1u);
    // The error line begins with the leftover's file name and " : ", followed by a reason that
    // must not be empty.
    EXPECT_TRUE(outcome.report.errors[0].starts_with("com.example.foobar : ")) << outcome.report.errors[0];
    EXPECT_GT(outcome.report.errors[0].size(), std::string("com.example.foobar : ").size());
    EXPECT_EQ(outcome.movedLeftovers, std::vector<std::string>{leftovers[2].url}) << "only what went";
}

TEST_F(UninstallFixture, ABundleThatCannotBeMovedGetsTheFixedLineAfterTheLeftoversMoved) {
    // Deleting the bundle beforehand makes its move fail. The leftovers still go first, so freed
    // is 300 + 100 = 400 and the bundle's error is the fixed French line.
    std::filesystem::remove_all(bundle);

    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers, mac.roots);

    EXPECT_FALSE(outcome.bundleMoved);
    EXPECT_EQ(outcome.report.count, 2);
    EXPECT_EQ(outcome.report.freed, 400);
    EXPECT_EQ(outcome.report.errors, (std::vector<std::string>{
        "Foo Bar : droits administrateur nécessaires. L'appli est affichée dans le Finder pour que vous "
        "la glissiez dans la Corbeille."}));
    EXPECT_TRUE(exists(trashed("com.example.foobar")));
    EXPECT_EQ(outcome.movedLeftovers, (std::vector<std::string>{leftovers[0].url, leftovers[2].url}));
}

TEST_F(UninstallFixture, ABundleInAFolderWithoutWriteAccessStaysInPlace) {
    ::chmod(mac.userApps().c_str(), 0555);
    const InstalledApp target = app;
    const std::vector<Leftover> chosen = leftovers;
    // The Applications folder is made read-only and the move runs under an unprivileged user id in
    // a separate run, since a privileged process could write there all the same; the lambda's
    // boolean is the test's result.
    SystemRoots roots = mac.roots;
    roots.uid = unprivilegedUid();
    EXPECT_TRUE(runUnprivileged(mac.tree.root(), [&] {
        Uninstall::Outcome outcome = Uninstall::moveToTrash(target, chosen, roots);
        return !outcome.bundleMoved && outcome.report.count == 2 && outcome.report.errors.size() == 1 &&
               outcome.report.errors[0] == Uninstall::bundleFailureLine("Foo Bar") && exists(target.url) &&
               !exists(chosen[0].url) && !exists(chosen[2].url);
    }));
}

TEST_F(UninstallFixture, NothingChosenMovesOnlyTheBundle) {
    for (Leftover& leftover : leftovers) leftover.selected = false;
    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers, mac.roots);
    EXPECT_EQ(outcome.report.count, 1);
    EXPECT_EQ(outcome.report.freed, 7000);
    for (const Leftover& leftover : leftovers) EXPECT_TRUE(exists(leftover.url)) << leftover.url;
}

// A leftover whose file has another link: its data is freed only when that link goes too.
TEST_F(UninstallFixture, FreedBytesCountDataOnlyWhenItsLastLinkGoes) {
    struct Case {
        const char* situation;
        std::string otherLink;  // below the fake root
    };
    const Case cases[] = {
        {"the other link stays outside what is moved", "home/Documents/copy.plist"},
        {"the other link lies in the bundle, moved too", "home/Applications/Foo Bar.app/Contents/Resources/copy.plist"},
    };
    // Each case builds a fresh layout and hard-links the 20000-byte plist to a second path, either
    // outside or inside the bundle, then moves the plist alone with the bundle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        MacLayout fresh;
        const std::string bundlePath =
            fresh.bundle(fresh.userApps(), "Foo Bar.app", {{"CFBundleIdentifier", "com.example.FooBar"}});
        const std::string plist = fresh.libraryFile("Preferences/com.example.FooBar.plist", 20000);
        fresh.tree.dir(c.otherLink.substr(0, c.otherLink.rfind('/')));
        // link makes a second name for the same data, so moving one name frees nothing while the
        // other remains.
        ASSERT_EQ(::link(plist.c_str(), fresh.tree.path(c.otherLink).c_str()), 0);
        const InstalledApp target{bundlePath, "Foo Bar", "com.example.FooBar", std::nullopt, FS::size(bundlePath)};

        Uninstall::Outcome outcome = Uninstall::moveToTrash(target, {{plist, FS::size(plist), true}}, fresh.roots);

        EXPECT_TRUE(outcome.report.errors.empty());
        EXPECT_EQ(outcome.report.count, 2);
        // Either the plist's data stays with its other link, or the bundle's measure already holds it.
        EXPECT_EQ(outcome.report.freed, target.size);
    }
}

TEST_F(UninstallFixture, FreedBytesSaturateInsteadOfOverflowing) {
    // INT64_MAX plus the other sizes would overflow a signed 64-bit sum; the expected total stays
    // at the maximum.
    leftovers[0].size = INT64_MAX;
    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers, mac.roots);
    EXPECT_EQ(outcome.report.freed, INT64_MAX);
}

} // namespace
