// Listing launchd jobs: what each property list gives, what is skipped, order and folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "core/launchd/launch_inventory.h"
#include "launchd_fixture.h"
#include "support/open_watch.h"
#include "support/unprivileged.h"

namespace {

using Scope = LaunchItem::Scope;

// Returns a pointer into items, valid while items lives, or nullptr when no entry has that url.
const LaunchItem* find(const std::vector<LaunchItem>& items, const std::string& url) {
    for (const auto& item : items)
        if (item.url == url) return &item;
    return nullptr;
}

// name is the file name, entries the dictionary body, and the last three fields the values the
// listing must give for that file.
struct FieldCase {
    std::string name;
    std::string entries;
    std::string label;
    std::string program;
    bool runAtLoad;
};

// Label falls back to the file name without its final ".plist" when it is missing, not a string,
// empty, blank or made only of invisible characters, while a visible label keeps its spaces.
// Program gives "—" when unset. A string Program wins even when empty, a non-string one falls back
// to the first ProgramArguments entry, and that entry must be a string. RunAtLoad is true only for
// true and integer 1.
const std::vector<FieldCase> fieldCases = {
    {"labelled.plist", "<key>Label</key><string>net.example.a</string><key>Program</key><string>/bin/a</string>"
                       "<key>RunAtLoad</key><true/>", "net.example.a", "/bin/a", true},
    {"unlabelled.plist", "<key>Program</key><string>/bin/b</string>", "unlabelled", "/bin/b", false},
    {"number-label.plist", "<key>Label</key><integer>7</integer>", "number-label", "—", false},
    {"empty-label.plist", "<key>Label</key><string></string>", "empty-label", "—", false},
    {"blank-label.plist", "<key>Label</key><string> \t\xC2\xA0</string>", "blank-label", "—", false},
    {"invisible-label.plist", "<key>Label</key><string>\xC2\x9B\xE2\x80\xAE \xE2\x80\x8B</string>", "invisible-label",
     "—", false},
    {"spaced-label.plist", "<key>Label</key><string> x </string>", " x ", "—", false},
    {"with.dots.in.name.plist", "", "with.dots.in.name", "—", false},
    {"arguments.plist", "<key>ProgramArguments</key><array><string>/bin/c</string><string>-x</string></array>",
     "arguments", "/bin/c", false},
    {"no-arguments.plist", "<key>ProgramArguments</key><array/>", "no-arguments", "—", false},
    {"mixed-arguments.plist",
     "<key>ProgramArguments</key><array><integer>1</integer><string>/bin/d</string></array>", "mixed-arguments",
     "—", false},
    {"program-wins.plist", "<key>Program</key><string>/bin/e</string>"
                           "<key>ProgramArguments</key><array><string>/bin/f</string></array>", "program-wins",
     "/bin/e", false},
    {"empty-program.plist", "<key>Program</key><string></string>"
                            "<key>ProgramArguments</key><array><string>/bin/g</string></array>", "empty-program", "",
     false},
    {"number-program.plist", "<key>Program</key><integer>3</integer>"
                             "<key>ProgramArguments</key><array><string>/bin/h</string></array>", "number-program",
     "/bin/h", false},
    {"run-false.plist", "<key>RunAtLoad</key><false/>", "run-false", "—", false},
    {"run-one.plist", "<key>RunAtLoad</key><integer>1</integer>", "run-one", "—", true},
    {"run-zero.plist", "<key>RunAtLoad</key><integer>0</integer>", "run-zero", "—", false},
    {"run-two.plist", "<key>RunAtLoad</key><integer>2</integer>", "run-two", "—", false},
    {"run-string.plist", "<key>RunAtLoad</key><string>YES</string>", "run-string", "—", false},
    {"run-real.plist", "<key>RunAtLoad</key><real>1</real>", "run-real", "—", false},
};

// The parameter chooses binary or XML encoding of the same entries, so both formats must give
// identical fields.
class FieldsTest : public ::testing::TestWithParam<bool> {};

TEST_P(FieldsTest, EachKeyIsReadAsDocumented) {
    bool binary = GetParam();
    LaunchdTree fake;
    for (const auto& c : fieldCases)
        fake.write(fake.userAgents, c.name, binary ? plistBinary(c.entries) : plistXml(c.entries));

    auto items = LaunchInventory::list(fake.roots);
    // Equal counts mean no case was skipped as unreadable.
    ASSERT_EQ(items.size(), fieldCases.size());
    for (const auto& c : fieldCases) {
        SCOPED_TRACE(c.name);
        const LaunchItem* item = find(items, fake.userAgents + "/" + c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->label, c.label);
        EXPECT_EQ(item->program, c.program);
        EXPECT_EQ(item->runAtLoad, c.runAtLoad);
        EXPECT_EQ(item->scope, Scope::user);
    }
}

// Names the two instances "Xml" and "Binary" instead of numbers.
INSTANTIATE_TEST_SUITE_P(XmlAndBinary, FieldsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Binary" : "Xml"; });

// Only "good" survives. The extension is matched case-sensitively and must end the name, a bare
// ".plist" is skipped, and so are folders, malformed or empty files, roots that are not
// dictionaries, oversized files, FIFOs, link loops and dangling links.
TEST(LaunchListing, SkipsWhatIsNotAReadableDictionaryFile) {
    LaunchdTree fake;
    fake.job(fake.userAgents, "good.plist", "good");
    fake.job(fake.userAgents, "upper.PLIST", "upper");
    fake.job(fake.userAgents, "backup.plist.bak", "backup");
    fake.job(fake.userAgents, ".plist", "bare-extension");
    fake.tree.dir("home/Library/LaunchAgents/folder.plist");
    fake.write(fake.userAgents, "malformed.plist", "<?xml version=\"1.0\"?><plist><dict><key>Label");
    fake.write(fake.userAgents, "empty.plist", "");
    fake.write(fake.userAgents, "array.plist",
               "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>x</string></array></plist>");
    fake.write(fake.userAgents, "string.plist", "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>");
    // The padding alone equals the size limit, so with the surrounding XML the file exceeds it.
    std::string padding(LaunchInventory::maxPropertyListBytes, 'x');
    fake.write(fake.userAgents, "huge.plist", plistXml("<key>Label</key><string>huge</string><key>Pad</key><string>" +
                                                       padding + "</string>"));
    ASSERT_EQ(::mkfifo((fake.userAgents + "/fifo.plist").c_str(), 0644), 0);
    // The link points to its own relative name, so resolving it loops.
    fake.tree.symlink("home/Library/LaunchAgents/loop.plist", "loop.plist");
    fake.tree.symlink("home/Library/LaunchAgents/dangling.plist", "/nonexistent/job.plist");

    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)), std::vector<std::string>{"good"});
}

// A job file that is a FIFO or a device, or links to one, is not even opened: opening a device
// can act on it, and opening a FIFO for reading can wait for a writer for ever.
TEST(LaunchListing, OpensNothingButRegularFiles) {
    // FIFOs and links to them are made both inside LaunchAgents and in a folder that is not
    // listed. Each is watched, and the listing must open none of them.
    LaunchdTree fake;
    fake.job(fake.userAgents, "good.plist", "good");
    const std::string elsewhere = fake.tree.dir("elsewhere");
    std::vector<std::string> special = {fake.userAgents + "/fifo.plist", elsewhere + "/fifo"};
    for (const std::string& path : special) ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    fake.tree.symlink("home/Library/LaunchAgents/to-fifo.plist", elsewhere + "/fifo");
    for (const std::string& path : {fake.daemons + "/device.plist", elsewhere + "/device"}) {
        // Only devices actually made are watched. Without the rights to make them, the test still
        // covers the FIFOs.
        if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0) special.push_back(path);
        else std::fprintf(stderr, "no device at %s: making one takes root\n", path.c_str());
    }
    // This link is made even when the device was not, and then it dangles, which the listing also
    // skips.
    fake.tree.symlink("root/Library/LaunchDaemons/to-device.plist", elsewhere + "/device");
    OpenWatch watch;
    for (const std::string& path : special) watch.watch(path);

    ::alarm(60);   // a blocking open ends the test program rather than hanging it
    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)), std::vector<std::string>{"good"});
    ::alarm(0);
    EXPECT_FALSE(watch.anyOpened());
}

// The target's folder is not a listed root, so the single entry comes from the link: label from
// the target's content, url from the link's path.
TEST(LaunchListing, ReadsALinkedJobUnderTheLinkName) {
    LaunchdTree fake;
    std::string target = fake.job(fake.tree.dir("elsewhere"), "real.plist", "linked");
    std::string link = fake.tree.symlink("home/Library/LaunchAgents/link.plist", target);

    auto items = LaunchInventory::list(fake.roots);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].label, "linked");
    EXPECT_EQ(items[0].url, link);
}

// Labels beginning "com.apple." are hidden, matched case-sensitively, including one taken from a
// file name. "Com.apple.foo", "com.applex" and "com.apple" lack that exact prefix and stay.
TEST(LaunchListing, HidesTheSystemsOwnJobsInEveryFolder) {
    LaunchdTree fake;
    fake.job(fake.userAgents, "a.plist", "com.apple.foo");
    fake.job(fake.globalAgents, "b.plist", "com.apple.bar");
    fake.job(fake.daemons, "c.plist", "com.apple.baz");
    fake.write(fake.daemons, "com.apple.unlabelled.plist", plistXml(""));
    fake.job(fake.userAgents, "d.plist", "Com.apple.foo");
    fake.job(fake.globalAgents, "e.plist", "com.applex");
    fake.job(fake.daemons, "f.plist", "com.apple");

    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)),
              (std::vector<std::string>{"Com.apple.foo", "com.apple", "com.applex"}));
}

// In code point order "B" (0x42) comes before "a" (0x61) and "b". The three "same" entries keep
// discovery order, user then global then daemon, so the folders are read in that order.
TEST(LaunchListing, SortsByCodePointKeepingDiscoveryOrderForEqualLabels) {
    LaunchdTree fake;
    fake.job(fake.userAgents, "1.plist", "b");
    fake.job(fake.userAgents, "2.plist", "B");
    fake.job(fake.userAgents, "3.plist", "a");
    std::string daemon = fake.job(fake.daemons, "same.plist", "same");
    std::string global = fake.job(fake.globalAgents, "same.plist", "same");
    std::string user = fake.job(fake.userAgents, "same.plist", "same");

    auto items = LaunchInventory::list(fake.roots);
    EXPECT_EQ(labelsOf(items), (std::vector<std::string>{"B", "a", "b", "same", "same", "same"}));
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[3].url, user);
    EXPECT_EQ(items[4].url, global);
    EXPECT_EQ(items[5].url, daemon);
    EXPECT_EQ(items[4].scope, Scope::global);
    EXPECT_EQ(items[5].scope, Scope::daemon);
}

// If bytes were compared, the decomposed "e" would sort before "f". Comparing canonically
// equivalent labels as equal puts both after "f" and keeps discovery order, user job first.
TEST(LaunchListing, OrdersCanonicallyEquivalentLabelsAsEqual) {
    LaunchdTree fake;
    const std::string composed = "\xC3\xA9";     // é
    const std::string decomposed = "e\xCC\x81";  // e + combining acute accent
    std::string globalJob = fake.job(fake.globalAgents, "composed.plist", composed);
    std::string userJob = fake.job(fake.userAgents, "decomposed.plist", decomposed);
    fake.job(fake.userAgents, "f.plist", "f");

    auto items = LaunchInventory::list(fake.roots);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].label, "f");  // é (U+00E9) comes after f even when spelled e + accent
    EXPECT_EQ(items[1].url, userJob);
    EXPECT_EQ(items[2].url, globalJob);
}

// Labels taken from file names keep a newline and bytes that are not valid UTF-8, and
// displayName() returns them unchanged.
TEST(LaunchListing, KeepsOddFileNamesByteForByte) {
    LaunchdTree fake;
    std::string newline = fake.write(fake.userAgents, "line\nbreak.plist", plistXml(""));
    std::string invalid = fake.write(fake.userAgents, "bad\xFF\xFE.plist", plistXml(""));

    auto items = LaunchInventory::list(fake.roots);
    ASSERT_NE(find(items, newline), nullptr);
    EXPECT_EQ(find(items, newline)->label, "line\nbreak");
    ASSERT_NE(find(items, invalid), nullptr);
    EXPECT_EQ(find(items, invalid)->label, "bad\xFF\xFE");
    EXPECT_EQ(find(items, invalid)->displayName(), "bad\xFF\xFE");
}

// A missing LaunchDaemons folder, and later a plain file in its place, leave the other two folders
// listed.
TEST(LaunchListing, AFolderThatCannotBeReadLeavesTheOthers) {
    LaunchdTree fake;
    fake.job(fake.userAgents, "u.plist", "user-job");
    fake.job(fake.globalAgents, "g.plist", "global-job");
    std::filesystem::remove_all(fake.daemons);
    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)), (std::vector<std::string>{"global-job", "user-job"}));

    fake.write(fake.tree.dir("root/Library"), "LaunchDaemons", "a file, not a folder");
    EXPECT_EQ(labelsOf(LaunchInventory::list(fake.roots)), (std::vector<std::string>{"global-job", "user-job"}));

    // No home, or a relative one: even where it would resolve, the user's folder is not read.
    auto previous = std::filesystem::current_path();
    // From the tree root, the relative "home" would resolve to the fake home, so its refusal
    // cannot come from a path that fails to resolve.
    std::filesystem::current_path(fake.tree.root());
    for (std::string home : {"", "home"}) {
        SystemRoots homeless = fake.roots;
        homeless.home = home;
        EXPECT_EQ(labelsOf(LaunchInventory::list(homeless)), std::vector<std::string>{"global-job"}) << home;
    }
    // Reached even when the expectations fail, since EXPECT does not return, so later tests keep
    // the old working directory.
    std::filesystem::current_path(previous);
}

// A folder with mode 0 hides all its jobs, and a file with mode 0 hides only itself. The listing,
// run through runUnprivileged, must still give the daemon and the other global job.
TEST(LaunchListing, UnreadableFoldersAndFilesAreSkipped) {
    LaunchdTree fake;
    fake.job(fake.userAgents, "u.plist", "user-job");
    fake.job(fake.globalAgents, "g.plist", "global-job");
    std::string secret = fake.job(fake.globalAgents, "secret.plist", "secret-job");
    fake.job(fake.daemons, "d.plist", "daemon-job");
    ::chmod(fake.userAgents.c_str(), 0);
    ::chmod(secret.c_str(), 0);

    // roots is copied so the lambda captures it by value.
    SystemRoots roots = fake.roots;
    EXPECT_TRUE(runUnprivileged(fake.tree.root(), [roots] {
        return labelsOf(LaunchInventory::list(roots)) == std::vector<std::string>{"daemon-job", "global-job"};
    }));
}

} // namespace
