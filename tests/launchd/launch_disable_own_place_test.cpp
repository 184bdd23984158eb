// Turning a job off acts on its list only through a way that is the user's own, and only on the
// object the listing found under its name. Otherwise nothing is booted out, nothing moves, and
// the reason is thrown. The listing itself still shows such a job, for information.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/files/fs.h"
#include "core/launchd/launch_inventory.h"
#include "launchd_fixture.h"
#include "platform/item_location.h"
#include "support/fake_owners.h"

namespace {

namespace fs = std::filesystem;
using namespace FakeOwners;

// One situation of the test. Entries with givesAway set are skipped when canGiveAway() is false.
// layOut runs before the listing and afterListing between the listing and the turn-off. When
// refusal is empty, the turn-off must succeed. Otherwise refusal builds the exact expected message
// from the finished tree, so any paths it names match what the layout made.
struct Way {
    const char* situation;
    bool givesAway;                                          // lays out folders of made-up users (needs root)
    std::function<void(LaunchdTree&)> layOut;                // before the listing
    std::function<void(LaunchdTree&)> afterListing;          // between the listing and the turn-off
    std::function<std::string(const LaunchdTree&)> refusal;  // the reason thrown; empty: the file moves
};

// Serves both as the listed job's file name and as the only name expected in the trash when the
// turn-off succeeds.
const char* const agent = "com.example.agent.plist";

std::string agentPath(const LaunchdTree& fake) { return fake.userAgents + "/" + agent; }

// The home and all in it belong to the user the program runs for.
void ownHome(LaunchdTree& fake) {
    // roots.uid is set to the same user that giveAll makes owner of the home, so this baseline
    // layout is not itself read as another user's home.
    fake.roots.uid = user;
    // A failed ASSERT here only leaves this helper, so the test loop checks HasFatalFailure()
    // after layOut before going on.
    ASSERT_TRUE(giveAll(fake.tree.path("home"), user));
}

// Expected refusal texts are the folder path followed by a fixed reason, compared byte for byte
// with error.what(), so they must match what disable throws.
std::string openToOthers(const std::string& folder) { return folder + " : un autre utilisateur peut modifier ce dossier"; }
std::string ofAnotherUser(const std::string& folder) { return folder + " : ce dossier appartient à un autre utilisateur"; }

// Only the first entry expects the file to move. The next four change owners or modes and so need
// giveAway rights. The last two replace the listed file after the listing and run anywhere.
const Way ways[] = {
    {"the user's own LaunchAgents", true, ownHome, {}, {}},
    {"LaunchAgents that another user may write", true,
     [](LaunchdTree& fake) {
         ownHome(fake);
         // The folder stays owned by the user but mode 0777 lets others write it, and that alone
         // must refuse, naming LaunchAgents itself.
         ASSERT_TRUE(give(fake.userAgents, user, 0777));
     },
     {}, [](const LaunchdTree& fake) { return openToOthers(fake.userAgents); }},
    {"LaunchAgents of another user", true,
     [](LaunchdTree& fake) {
         ownHome(fake);
         // Mode 0755 lets no other user write, so here the refusal comes from the owner alone.
         ASSERT_TRUE(give(fake.userAgents, other, 0755));
     },
     {}, [](const LaunchdTree& fake) { return ofAnotherUser(fake.userAgents); }},
    {"Library a link into a folder another user may write", true,
     [](LaunchdTree& fake) {
         ownHome(fake);
         // Library moves into "shared" and home/Library becomes a link to it. The refusal names
         // "shared", so the check follows the link to the real folder and judges that folder.
         fs::rename(fake.tree.path("home/Library"), fake.tree.dir("shared") + "/Library");
         fake.tree.symlink("home/Library", fake.tree.path("shared/Library"));
         ASSERT_TRUE(giveAll(fake.tree.path("home"), user));
         // Owner 0 with mode 0777 makes the real Library's parent writable by any user.
         ASSERT_TRUE(give(fake.tree.path("shared"), 0, 0777));
     },
     {}, [](const LaunchdTree& fake) { return openToOthers(fake.tree.path("shared")); }},
    {"root run with another user's home", true,
     [](LaunchdTree& fake) {
         // Running as uid 0 over a home owned by another user must still refuse, and the message
         // names the home folder, not LaunchAgents.
         fake.roots.uid = 0;
         ASSERT_TRUE(giveAll(fake.tree.path("home"), other));
     },
     {}, [](const LaunchdTree& fake) { return ofAnotherUser(fake.tree.path("home")); }},
    {"another list renamed over it since the listing", false, {},
     [](LaunchdTree& fake) {
         // job() returns the path of the new file, and renaming it over the listed name puts a
         // different file object there, so the node ID seen by disable differs from the listing's.
         fs::rename(fake.job(fake.userAgents, "newcomer.txt", "com.example.newcomer"), agentPath(fake));
     },
     [](const LaunchdTree&) { return std::string(platform::itemReplacedText); }},
    {"a link to another file put in its place since the listing", false, {},
     [](LaunchdTree& fake) {
         // The name now holds a link to a job elsewhere. The check must compare what holds the
         // name, not what a link leads to.
         fs::remove(agentPath(fake));
         fake.tree.symlink("home/Library/LaunchAgents/" + std::string(agent),
                           fake.job(fake.tree.dir("elsewhere"), "other.plist", "com.example.elsewhere"));
     },
     [](const LaunchdTree&) { return std::string(platform::itemReplacedText); }},
};

TEST(LaunchDisableWay, MovesOnlyThroughTheUsersOwnWayAndOnlyTheListedFile) {
    for (const Way& way : ways) {
        SCOPED_TRACE(way.situation);
        if (way.givesAway && !canGiveAway()) continue;  // giving folders away needs root
        LaunchdTree fake;
        fake.fakeLaunchctl(0);
        const std::string path = fake.job(fake.userAgents, agent, "com.example.agent");
        if (way.layOut) way.layOut(fake);
        // Needed because ASSERTs inside the layOut lambdas only return from those lambdas.
        if (HasFatalFailure()) return;

        LaunchItem listed;
        // If no entry has this label, listed stays default-built and the ASSERT below fails with
        // its message.
        for (const LaunchItem& item : LaunchInventory::list(fake.roots))
            if (item.label == "com.example.agent") listed = item;
        ASSERT_EQ(listed.url, path) << "the job is listed whatever its way";
        // before is the object the listing found and inPlace is what holds the name when disable
        // runs. They differ only in the two replacement cases.
        const platform::NodeId before = platform::nodeIdAt(path);
        if (way.afterListing) way.afterListing(fake);
        const platform::NodeId inPlace = platform::nodeIdAt(path);

        // Only FS::Error is caught, so any other exception ends the test as a failure.
        try {
            LaunchInventory::disable(listed, fake.roots);
            EXPECT_FALSE(way.refusal) << "not refused";
        } catch (const FS::Error& error) {
            ASSERT_TRUE(way.refusal) << error.what();
            EXPECT_EQ(std::string(error.what()), way.refusal(fake));
        }

        if (!way.refusal) {
            // symlink_status checks the name itself, so a link left behind would still count as
            // existing.
            EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
            EXPECT_EQ(fake.trashNames(), std::vector<std::string>{agent});
            // Three arguments make one bootout call: "bootout", the gui domain and the path.
            EXPECT_EQ(fake.launchctlArguments().size(), 3u);
            EXPECT_EQ(before, inPlace);
        } else {
            EXPECT_EQ(platform::nodeIdAt(path), inPlace) << "what holds the name now stays";
            EXPECT_TRUE(fake.trashNames().empty());
            EXPECT_TRUE(fake.launchctlArguments().empty()) << "nothing is booted out";
        }
    }
}

} // namespace
