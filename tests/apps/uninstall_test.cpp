#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "apps/mac_layout.h"
#include "core/apps/uninstall.h"
#include "support/path_exists.h"
#include "support/unprivileged.h"

namespace {

struct UninstallLayout {
    MacLayout mac;
    std::string bundle = mac.bundle(mac.userApps(), "Foo Bar.app", {{"CFBundleIdentifier", "com.example.FooBar"}});
    InstalledApp app{bundle, "Foo Bar", "com.example.FooBar", std::nullopt, 7000};
    std::vector<Leftover> leftovers = {
        {mac.libraryFolder("Caches/com.example.foobar"), 300, true},
        {mac.libraryFile("Preferences/com.example.FooBar.plist"), 20, false},
        {mac.libraryFolder("Logs/Foo Bar"), 100, true},
    };
    std::string trashed(const std::string& name) const { return mac.roots.trashFiles() + "/" + name; }
};

struct UninstallFixture : ::testing::Test, UninstallLayout {};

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
    EXPECT_TRUE(outcome.report.errors[0].starts_with("com.example.foobar : ")) << outcome.report.errors[0];
    EXPECT_GT(outcome.report.errors[0].size(), std::string("com.example.foobar : ").size());
    EXPECT_EQ(outcome.movedLeftovers, std::vector<std::string>{leftovers[2].url}) << "only what went";
}

TEST_F(UninstallFixture, ABundleThatCannotBeMovedGetsTheFixedLineAfterTheLeftoversMoved) {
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
    const SystemRoots roots = mac.roots;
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

TEST_F(UninstallFixture, FreedBytesSaturateInsteadOfOverflowing) {
    leftovers[0].size = INT64_MAX;
    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers, mac.roots);
    EXPECT_EQ(outcome.report.freed, INT64_MAX);
}

// Data that another link outside the moved items still holds frees nothing; data whose links all
// go with the uninstall counts once.
TEST(Uninstall, FreedBytesCountDataOnlyWhenItsLastLinkGoes) {
    struct Case {
        const char* situation;
        bool otherLinkInTheBundle;  // else in the documents, which stay
        bool preferencesFreed;
    };
    for (const Case& c : {Case{"preferences also linked from the documents", false, false},
                          Case{"preferences also linked from inside the bundle", true, true}}) {
        SCOPED_TRACE(c.situation);
        UninstallLayout layout;
        Leftover& prefs = layout.leftovers[1];
        struct stat st {};
        ASSERT_EQ(::lstat(prefs.url.c_str(), &st), 0);
        prefs.size = std::int64_t(st.st_blocks) * 512;
        ASSERT_GT(prefs.size, 0);
        prefs.selected = true;
        layout.leftovers[2].selected = false;
        const std::string other = c.otherLinkInTheBundle ? layout.bundle + "/Contents/prefs"
                                                         : layout.mac.tree.dir("home/Documents") + "/prefs";
        ASSERT_EQ(::link(prefs.url.c_str(), other.c_str()), 0);
        if (c.otherLinkInTheBundle) layout.app.size += prefs.size;  // the bundle's measure holds that link

        Uninstall::Outcome outcome = Uninstall::moveToTrash(layout.app, layout.leftovers, layout.mac.roots);

        EXPECT_TRUE(outcome.report.errors.empty());
        EXPECT_EQ(outcome.report.freed, 300 + 7000 + (c.preferencesFreed ? prefs.size : 0));
    }
}

} // namespace
