/*
 * Checks Snapshotter::markResultsReady, which leaves an empty .results-ready file in the folder
 * named by the environment variable Snapshotter::folderVariable, and Snapshotter::Folder, which
 * writes into a folder it has already judged. Each test sets or clears that variable through
 * SnapshotVariable, which puts the previous value back when it is destroyed. The test then
 * inspects the fixture's shots folder with namesIn, isEmptyRegularFile and readText. The cases
 * cover an unset, empty or slash-ended value, an existing marker, a link or folder at the marker's
 * name, and folders that are missing, unwritable or not the user's own. The refusing cases expect
 * nothing to be created.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/snapshot/snapshotter.h"
#include "support/fake_owners.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

// Sets TESSORA_SNAPSHOT (or removes it) for one test and puts the old value back afterwards.
class SnapshotVariable {
public:
    // The current value is saved before anything changes, so the destructor can restore a variable
    // that was set or remove one that was absent; std::nullopt means the test wants the variable
    // unset, which differs from setting it to an empty string.
    explicit SnapshotVariable(const std::optional<std::string>& value) {
        if (const char* old = std::getenv(Snapshotter::folderVariable)) previous_ = old;
        if (value)
            ::setenv(Snapshotter::folderVariable, value->c_str(), 1);
        else
            ::unsetenv(Snapshotter::folderVariable);
    }
    ~SnapshotVariable() {
        if (previous_)
            ::setenv(Snapshotter::folderVariable, previous_->c_str(), 1);
        else
            ::unsetenv(Snapshotter::folderVariable);
    }

private:
    // Empty when the variable did not exist before the test, which makes the destructor unset it
    // again.
    std::optional<std::string> previous_;
};

// Sorted names of every entry directly inside folder, hidden ones such as .results-ready included;
// an empty result means the folder holds nothing at all, not even a leftover temporary file.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// lstat does not follow links, so a link pointing at an empty file fails this check; the link test
// depends on that to prove the link itself was replaced.
bool isEmptyRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Members initialise in declaration order: tree first, then the shots folder it creates, then the
// marker path built from that folder.
struct MarkerTest : ::testing::Test {
    TempTree tree;
    std::string shots = tree.dir("shots");
    std::string marker = shots + "/.results-ready";
};

} // namespace

TEST_F(MarkerTest, WithoutTheVariableNothingIsWrittenHoweverOftenCalled) {
    SnapshotVariable unset(std::nullopt);
    // Repeated calls with no variable must still create nothing.
    for (int i = 0; i < 3; ++i) Snapshotter::markResultsReady();
    EXPECT_TRUE(namesIn(shots).empty());
}

TEST_F(MarkerTest, LeavesOneEmptyMarkerAndNothingElse) {
    SnapshotVariable set(shots);
    Snapshotter::markResultsReady();
    EXPECT_TRUE(isEmptyRegularFile(marker));
    EXPECT_EQ(namesIn(shots), std::vector<std::string>{".results-ready"});
}

TEST_F(MarkerTest, AFolderEndingInASlashGivesADoubledSeparatorThatWorks) {
    // With the trailing slash the marker path has two separators in a row, which the system reads
    // as one, so the marker still lands in shots.
    SnapshotVariable set(shots + "/");
    Snapshotter::markResultsReady();
    EXPECT_TRUE(isEmptyRegularFile(marker));
}

TEST_F(MarkerTest, ASecondCallReplacesTheMarkerWithAnEmptyOne) {
    SnapshotVariable set(shots);
    Snapshotter::markResultsReady();
    // Puts text into the marker so the second call has a non-empty file to replace; the single
    // name afterwards shows that no temporary file was left beside it.
    tree.file("shots/.results-ready", "left over");
    Snapshotter::markResultsReady();
    EXPECT_TRUE(isEmptyRegularFile(marker));
    EXPECT_EQ(namesIn(shots), std::vector<std::string>{".results-ready"});
}

TEST_F(MarkerTest, ALinkInThePlaceOfTheMarkerIsReplacedNotWrittenThrough) {
    const std::string precious = tree.file("precious.txt", "keep me");
    // The marker's name is a link to a file outside the folder; precious keeping its text proves
    // the call did not open the file through the link.
    tree.symlink("shots/.results-ready", precious);
    SnapshotVariable set(shots);
    Snapshotter::markResultsReady();
    EXPECT_TRUE(isEmptyRegularFile(marker));
    EXPECT_EQ(readText(precious), "keep me");
}

TEST_F(MarkerTest, AFolderInThePlaceOfTheMarkerIsLeftAloneWithoutLeftovers) {
    // A folder already stands at the marker's name; its contents must survive, and no other entry
    // may appear in shots.
    tree.file("shots/.results-ready/inside", "data");
    SnapshotVariable set(shots);
    Snapshotter::markResultsReady();
    EXPECT_EQ(readText(marker + "/inside"), "data");
    EXPECT_EQ(namesIn(shots), std::vector<std::string>{".results-ready"});
}

TEST_F(MarkerTest, AMissingFolderIsIgnored) {
    SnapshotVariable set(tree.path("absent"));
    Snapshotter::markResultsReady();
    // The call must not create the missing folder.
    EXPECT_FALSE(fs::exists(tree.path("absent")));
}

TEST_F(MarkerTest, AFolderThatMayNotBeWrittenIsIgnored) {
    // The owner may read and enter shots but may not create entries in it.
    fs::permissions(shots, fs::perms::owner_read | fs::perms::owner_exec);
    SnapshotVariable set(shots);
    // The lambda's own check of the marker is the value EXPECT_TRUE sees, so the call and the
    // check both happen inside runUnprivileged.
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        Snapshotter::markResultsReady();
        return !fs::exists(marker);
    }));
}

TEST_F(MarkerTest, AnEmptyValuePointsAtTheRootWhereTheFailureIsIgnored) {
    // A marker already at the root would make the later absence check meaningless, so the test
    // skips.
    if (fs::exists("/.results-ready")) GTEST_SKIP() << "a marker already lies at the root";
    // An empty string, unlike std::nullopt, does set the variable, and the marker path then starts
    // at the root.
    SnapshotVariable set(std::string{});
    EXPECT_TRUE(runUnprivileged(tree.root(), [] {
        Snapshotter::markResultsReady();
        return !fs::exists("/.results-ready");
    }));
}

// A folder another user owns, or may write, is not the user's own: the marker is not left there,
// whatever stands at its name.
TEST_F(MarkerTest, AFolderThatIsNotTheUsersOwnGetsNoMarker) {
    if (!FakeOwners::canGiveAway()) GTEST_SKIP() << "giving a folder to another user needs root";
    // Each case gives shots an owner and a mode before the same call; all three run in turn on one
    // folder.
    struct Case {
        const char* situation;
        uid_t owner;
        mode_t mode;
    };
    const Case cases[] = {
        {"another user's folder", FakeOwners::other, 0755},
        {"a folder everyone may write", ::getuid(), 0777},
        {"a sticky folder everyone may write", ::getuid(), 01777},
    };
    SnapshotVariable set(shots);
    for (const Case& c : cases) {
        // Names the current case in any failure message from this iteration.
        SCOPED_TRACE(c.situation);
        ASSERT_TRUE(FakeOwners::give(shots, c.owner, c.mode));
        Snapshotter::markResultsReady();
        EXPECT_TRUE(namesIn(shots).empty());
    }
}

TEST_F(MarkerTest, TheFolderIsHeldOnceJudgedAndWrittenThroughWhateverHappensToItsName) {
    // Folder judges the folder once at construction; refusal() explains a rejection in the failure
    // message.
    Snapshotter::Folder held(shots);
    ASSERT_TRUE(held.usable()) << held.refusal();
    // The original folder is moved away and a new empty one takes its name, so a write that looked
    // the name up again would land in the new folder.
    fs::rename(shots, tree.path("moved"));
    tree.dir("shots");

    // The expectations require the picture in the moved folder and nothing in the new shots.
    EXPECT_TRUE(held.write("01-smartScan.png", "picture"));

    EXPECT_EQ(readText(tree.path("moved/01-smartScan.png")), "picture");
    EXPECT_TRUE(namesIn(shots).empty());
}
