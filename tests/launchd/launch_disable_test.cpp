// Running tools and disabling jobs, with a fake launchctl that records its arguments.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "core/files/fs.h"
#include "core/launchd/launch_inventory.h"
#include "launchd_fixture.h"

namespace {

namespace fs = std::filesystem;
using Scope = LaunchItem::Scope;

// Lists afresh and returns the entry whose url equals the given path. When none does, it records a
// non-fatal failure and returns an empty LaunchItem, which the caller then passes on.
LaunchItem listed(const LaunchdTree& fake, const std::string& url) {
    for (auto& item : LaunchInventory::list(fake.roots))
        if (item.url == url) return item;
    ADD_FAILURE() << "not listed: " << url;
    return {};
}

// Each argument must reach the tool as one word without a shell. The space, the empty string, the
// newline, "$(touch x)" and "*" come back unchanged, and the exit status 3 of the fake is returned
// as is.
TEST(LaunchRun, PassesTheArgumentsExactlyAndGivesTheExitStatus) {
    LaunchdTree fake;
    fake.fakeLaunchctl(3);
    const std::vector<std::string> arguments = {"two words", "", "line\nbreak", "$(touch x)", "*"};
    EXPECT_EQ(LaunchInventory::run(fake.roots.launchctlCommand, arguments), 3);
    EXPECT_EQ(fake.launchctlArguments(), arguments);
    // "x" is relative to the working directory, where an expanded "$(touch x)" would have made it.
    EXPECT_FALSE(fs::exists("x"));
}

// A missing path and a folder both give -1 rather than an exit status.
TEST(LaunchRun, GivesMinusOneWhenTheToolCannotStart) {
    LaunchdTree fake;
    std::string notExecutable = fake.tree.file("plain.txt", "text");
    EXPECT_EQ(LaunchInventory::run(fake.tree.path("absent"), {}), -1);
    EXPECT_EQ(LaunchInventory::run(fake.tree.dir("folder"), {}), -1);
    if (::geteuid() != 0) {  // root may run any file
        EXPECT_EQ(LaunchInventory::run(notExecutable, {}), -1);
    }
}

// The parameter is the exit status the fake launchctl gives.
class DisableUserJob : public ::testing::TestWithParam<int> {};

// The bootout goes to the gui domain of roots.uid with the job's path. The file then goes to the
// trash under its own name, and a new listing shows only the other job.
TEST_P(DisableUserJob, BootsOutThenMovesTheFileToTheTrashWhateverLaunchctlAnswers) {
    LaunchdTree fake;
    fake.fakeLaunchctl(GetParam());
    std::string path = fake.job(fake.userAgents, "com.example.agent.plist", "com.example.agent");
    fake.job(fake.userAgents, "com.example.other.plist", "com.example.other");

    LaunchInventory::disable(listed(fake, path), fake.roots);

    EXPECT_EQ(fake.launchctlArguments(),
              (std::vector<std::string>{"bootout", "gui/" + std::to_string(fake.roots.uid), path}));
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fake.trashNames(), std::vector<std::string>{"com.example.agent.plist"});
    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)), std::vector<std::string>{"com.example.other"});
}

// Status 0 and 1 run the same expectations, so a failing bootout does not stop the move.
INSTANTIATE_TEST_SUITE_P(LaunchctlStatus, DisableUserJob, ::testing::Values(0, 1));

// The launchctl call cannot start here, yet the file still moves to the trash.
TEST(LaunchDisable, WorksWithoutLaunchctl) {
    LaunchdTree fake;  // its launchctl path does not exist
    std::string path = fake.job(fake.userAgents, "agent.plist", "agent");
    LaunchInventory::disable(listed(fake, path), fake.roots);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(fake.trashNames(), std::vector<std::string>{"agent.plist"});
}

// The link is listed under its own name, so turning it off trashes the link and leaves the target
// where it was.
TEST(LaunchDisable, MovesALinkNotWhatItPointsTo) {
    LaunchdTree fake;
    fake.fakeLaunchctl(0);
    std::string target = fake.job(fake.tree.dir("elsewhere"), "real.plist", "linked");
    std::string link = fake.tree.symlink("home/Library/LaunchAgents/link.plist", target);
    LaunchInventory::disable(listed(fake, link), fake.roots);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
    EXPECT_EQ(fake.trashNames(), std::vector<std::string>{"link.plist"});
}

// For global agents and daemons, disable returns without throwing, runs no launchctl and moves
// nothing.
TEST(LaunchDisable, LeavesSystemWideJobsAlone) {
    LaunchdTree fake;
    fake.fakeLaunchctl(0);
    std::string global = fake.job(fake.globalAgents, "g.plist", "global-job");
    std::string daemon = fake.job(fake.daemons, "d.plist", "daemon-job");

    for (const auto& path : {global, daemon}) EXPECT_NO_THROW(LaunchInventory::disable(listed(fake, path), fake.roots));

    EXPECT_TRUE(fake.launchctlArguments().empty());
    EXPECT_TRUE(fs::exists(global));
    EXPECT_TRUE(fs::exists(daemon));
    EXPECT_TRUE(fake.trashNames().empty());
}

// The file is removed after the listing. The bootout still runs first, then the move throws
// FS::Error, and the other job stays out of the trash.
TEST(LaunchDisable, AFileGoneSinceTheListingIsReportedAndNothingElseMoves) {
    LaunchdTree fake;
    fake.fakeLaunchctl(0);
    std::string path = fake.job(fake.userAgents, "gone.plist", "gone");
    std::string other = fake.job(fake.userAgents, "stays.plist", "stays");
    LaunchItem item = listed(fake, path);
    fs::remove(path);

    EXPECT_THROW(LaunchInventory::disable(item, fake.roots), FS::Error);
    EXPECT_EQ(fake.launchctlArguments().size(), 3u);  // the bootout came first, as always
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fake.trashNames().empty());
}

// Forged user-scope items name paths that are not plist files directly inside the user's
// LaunchAgents: another folder, a subfolder, a non-plist file, a global job, a ".." path that
// starts with the LaunchAgents text, the folder itself with and without a slash, and a relative
// path. Each is refused before any bootout.
TEST(LaunchDisable, RefusesAUserJobWhoseFileIsNotInTheUsersLaunchAgents) {
    LaunchdTree fake;
    fake.fakeLaunchctl(0);
    std::string elsewhere = fake.job(fake.tree.dir("home/Documents"), "notes.plist", "notes");
    std::string nested = fake.job(fake.tree.dir("home/Library/LaunchAgents/sub"), "nested.plist", "nested");
    std::string notAJob = fake.write(fake.userAgents, "readme.txt", "text");
    std::string global = fake.job(fake.globalAgents, "g.plist", "global-job");
    const std::vector<std::string> urls = {elsewhere, nested, notAJob, global,
                                           fake.userAgents + "/../../Documents/notes.plist", fake.userAgents,
                                           fake.userAgents + "/", "relative/Library/LaunchAgents/x.plist"};
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        LaunchItem item;
        item.url = url;
        item.label = "forged";
        item.scope = Scope::user;
        try {
            LaunchInventory::disable(item, fake.roots);
            ADD_FAILURE() << "not refused";
        } catch (const FS::Error& error) {
            // The message is a fixed prefix followed by the url exactly as the item gave it.
            EXPECT_EQ(std::string(error.what()), "Emplacement protégé : " + url);
        }
    }
    // Unlike a file gone since the listing, these refusals come before launchctl is ever run.
    EXPECT_TRUE(fake.launchctlArguments().empty());
    for (const auto& path : {elsewhere, nested, notAJob, global}) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_TRUE(fake.trashNames().empty());
}

} // namespace
