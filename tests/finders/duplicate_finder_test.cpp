/*
 * Tests DuplicateFinder end to end against real files in a TempTree. It covers hashing with a
 * chunk limit, span digests that refuse a file whose identity changed since the walk, and stop
 * checks polled before reads. Whole scans narrow candidates by size, then first chunk, then full
 * content. Each scan goes through scanOf, which takes the system roots from the tree's own home
 * folder, and left-out files are gathered by LeftOutFiles. Further tests cover group order by
 * wasted bytes, hard links counted once, bind mounts, French progress texts, group identifiers,
 * and paths too odd or too deep to print.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <cstring>
#include <fstream>
#include <thread>
#include <regex>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/finders/beneath_open.h"
#include "core/finders/duplicate_finder.h"
#include "core/finders/file_digest.h"
#include "core/finders/folder_walk.h"
#include "finder_fixtures.h"
#include "support/temp_tree.h"
#include "support/unprivileged.h"

using fixtures::paths;
using Groups = std::vector<std::vector<std::string>>;

namespace {

// One mebibyte, the chunk unit the hash limit works in, as LimitCountsWholeChunks shows. For
// example, a file of 2 * MiB + 10 bytes spans three chunks.
constexpr std::size_t MiB = 1'048'576;

// Runs a scan with system roots built from the tree's home folder, so the folders the walk skips
// are judged inside the temporary tree. Each hook left out defaults to an empty callable.
std::vector<DuplicateGroup> scanOf(const TempTree& tree, const std::string& root, std::int64_t minSize,
                                   const std::function<void(const std::string&)>& progress = {},
                                   const finders::StopCheck& stop = {},
                                   const DuplicateFinder::LeftOutReport& leftOut = {}) {
    return DuplicateFinder::scan(root, minSize, progress, SystemRoots::forHome(tree.path("home")), stop, leftOut);
}

// The files a search left out, sorted by path.
struct LeftOutFiles {
    // Every left-out file in the order the scan reported it; sorted() gives a path order the tests
    // can compare against.
    std::vector<DuplicateFinder::LeftOut> heard;
    DuplicateFinder::LeftOutReport report() {
        // The callback captures this, so the LeftOutFiles must outlive any scan it is handed to.
        return [this](const DuplicateFinder::LeftOut& file) { heard.push_back(file); };
    }
    std::vector<DuplicateFinder::LeftOut> sorted() const {
        auto out = heard;
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
        return out;
    }
};

// Reference digest computed directly with finders::Sha256, so chunk-limited hashes can be checked
// against digests of exact prefixes.
std::string sha256Hex(const std::string& bytes) {
    finders::Sha256 sha;
    sha.update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return finders::hex(sha.finish());
}

// The expected values are fixed lowercase hex digests of an empty file and of a file holding abc.
TEST(DuplicateFinderHash, MatchesKnownDigests) {
    TempTree tree;
    EXPECT_EQ(DuplicateFinder::hash(tree.file("empty")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(DuplicateFinder::hash(tree.file("abc", "abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// A limit is rounded up to whole chunks of MiB. Zero, negative and any limit up to MiB hash one
// chunk; MiB + 1 hashes two chunks (2 MiB); limits beyond the 2 MiB + 10 bytes of the file hash
// all of it. With no limit the whole file is hashed.
TEST(DuplicateFinderHash, LimitCountsWholeChunks) {
    TempTree tree;
    std::string content = fixtures::randomBytes(2 * MiB + 10, 7);
    std::string path = tree.file("f", content);
    std::string firstChunk = sha256Hex(content.substr(0, MiB));
    std::string twoChunks = sha256Hex(content.substr(0, 2 * MiB));
    std::string whole = sha256Hex(content);

    struct Case { std::optional<std::int64_t> limit; std::string expected; };
    const Case cases[] = {
        {std::nullopt, whole}, {std::int64_t(MiB), firstChunk}, {0, firstChunk}, {-1, firstChunk}, {1, firstChunk},
        {std::int64_t(MiB) + 1, twoChunks}, {std::int64_t(3 * MiB), whole}, {INT64_MAX, whole},
    };
    // The streamed value names the failing case, with -99 standing for the case without a limit.
    for (const auto& c : cases) EXPECT_EQ(DuplicateFinder::hash(path, c.limit), c.expected) << c.limit.value_or(-99);

    std::string shortFile = tree.file("short", "tiny");
    // A file shorter than one chunk hashes the same with a limit as without one.
    EXPECT_EQ(DuplicateFinder::hash(shortFile, std::int64_t(MiB)), DuplicateFinder::hash(shortFile));
}

TEST(DuplicateFinderHash, AbsentForWhatCannotBeRead) {
    TempTree tree;
    std::string locked = tree.file("locked", "secret");
    ::chmod(locked.c_str(), 0);
    std::string fifo = tree.path("fifo");
    ::mkfifo(fifo.c_str(), 0644);
    // A missing path and a folder both yield no digest.
    EXPECT_FALSE(DuplicateFinder::hash(tree.path("missing")));
    EXPECT_FALSE(DuplicateFinder::hash(tree.dir("folder")));
    EXPECT_FALSE(DuplicateFinder::hash(fifo));   // neither read nor waited on
    // A mode 0 file is refused only to an unprivileged process, hence the check runs through
    // runUnprivileged.
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] { return !DuplicateFinder::hash(locked); }));
}

TEST(FileDigest, RefusesAFileThatNoLongerMatchesTheWalk) {
    TempTree tree;
    std::string path = tree.file("f", fixtures::randomBytes(5000, 9));
    struct stat st {};
    ::stat(path.c_str(), &st);
    // The identity as the walk records it: device, inode, logical size and modification time in
    // nanoseconds.
    const finders::FileIdentity seen{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    std::vector<unsigned char> scratch(1000);   // smaller than the file: several reads

    auto digestWith = [&](finders::FileIdentity identity, std::int64_t offset, std::int64_t length) {
        finders::UniqueFd fd(::open(path.c_str(), O_RDONLY));
        // Opens a fresh descriptor on each call and digests length bytes starting at offset,
        // passing the same length for both length parameters.
        return finders::digestOfSpan(fd.get(), identity, offset, length, length, scratch);
    };
    ASSERT_TRUE(digestWith(seen, 0, 5000));
    // A span covering the whole file digests to the same hex as hash of the path.
    EXPECT_EQ(finders::hex(*digestWith(seen, 0, 5000)), *DuplicateFinder::hash(path));
    EXPECT_TRUE(digestWith(seen, 4000, 1000));

    // Each case copies the seen identity and alters one field, so it no longer matches the open
    // file; any mismatch must yield no digest.
    auto changed = [&](auto change) { auto id = seen; change(id); return digestWith(id, 0, 5000); };
    EXPECT_FALSE(changed([](auto& id) { id.inode += 1; }));
    EXPECT_FALSE(changed([](auto& id) { id.modifiedNs += 1; }));
    EXPECT_FALSE(changed([](auto& id) { id.logicalSize = 6000; }));
    EXPECT_FALSE(digestWith(seen, 4000, 2000));   // the file ends before the span does
}

TEST(FileDigest, AStopEndsItBeforeTheNextRead) {
    TempTree tree;
    std::string path = tree.file("f", fixtures::randomBytes(MiB, 12));
    struct stat st {};
    ::stat(path.c_str(), &st);
    const finders::FileIdentity seen{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    std::vector<unsigned char> scratch(64 * 1024);   // sixteen reads
    finders::UniqueFd fd(::open(path.c_str(), O_RDONLY));

    int asked = 0;
    // The stop returns true on its third check, so no digest comes back.
    EXPECT_FALSE(finders::digestOfSpan(fd.get(), seen, 0, MiB, MiB, scratch, [&] { return ++asked == 3; }));
    EXPECT_EQ(asked, 3) << "nothing is read once the stop is asked for";

    asked = 0;
    // A stop that never fires must give the same digest as no stop at all.
    EXPECT_EQ(finders::digestOfSpan(fd.get(), seen, 0, MiB, MiB, scratch, [&] { return ++asked < 0; }),
              finders::digestOfSpan(fd.get(), seen, 0, MiB, MiB, scratch));
    EXPECT_GE(asked, 16) << "asked before every read";
}

TEST(DuplicateFinder, AStopEndsTheSearchMidDigestWithNoGroup) {
    TempTree tree;
    const std::string content = fixtures::randomBytes(6 * MiB, 13);
    const std::string a = tree.file("root/a", content), b = tree.file("root/b", content);

    std::atomic<int> asked{0};
    // The stop fires from the fifth check on. Two 6 MiB files need far more reads than that, so no
    // group can be completed.
    auto groups = scanOf(tree, tree.path("root"), 0, {}, [&] { return ++asked > 4; });
    EXPECT_TRUE(groups.empty());
    // The bound allows the five calls up to the first true one, plus at most one further call for
    // each worker.
    EXPECT_LT(asked.load(), 5 + int(finders::workerCount())) << "once stopped, the caller is asked no more";

    asked = 0;
    const Groups found = paths(scanOf(tree, tree.path("root"), 0, {}, [&] { return ++asked < 0; }));
    EXPECT_EQ(found, (Groups{{a, b}}));
    EXPECT_GT(asked.load(), 2 * 8) << "asked before every read of both files";
}

// Every file but alone is MiB + 5000 bytes long. early differs within the first chunk, at byte 10.
// late differs only at MiB + 100, beyond the first chunk, so only the full-content pass separates
// it from the three true copies.
TEST(DuplicateFinder, NarrowsBySizeThenFirstChunkThenWholeContent) {
    TempTree tree;
    std::string base = fixtures::randomBytes(MiB + 5000, 11);
    std::string changedLate = base;
    changedLate[MiB + 100] ^= 1;
    std::string changedEarly = base;
    changedEarly[10] ^= 1;
    std::vector<std::string> same;
    for (const char* name : {"root/a", "root/b/c", "root/d"}) same.push_back(tree.file(name, base));
    tree.file("root/late", changedLate);
    tree.file("root/early", changedEarly);
    tree.file("root/alone", fixtures::randomBytes(300, 1));

    EXPECT_EQ(paths(scanOf(tree, tree.path("root"), 0)), Groups{same});
}

// The large group wastes one 10 MB copy and the small group four 1 MB copies; 10 MB exceeds 4 MB,
// so the large group comes first. Within a group, files run oldest first, and the four tied small
// files keep path order.
TEST(DuplicateFinder, OrdersGroupsByWasteAndFilesOldestFirst) {
    TempTree tree;
    std::string large = fixtures::randomBytes(10'000'000, 21);
    std::string small = fixtures::randomBytes(1'000'000, 22);
    std::string l1 = tree.file("root/l1", large), l2 = tree.file("root/l2", large);
    std::vector<std::string> s;
    for (int i = 0; i < 5; ++i) s.push_back(tree.file("root/s" + std::to_string(i), small));
    fixtures::setModified(l1, 2000);
    fixtures::setModified(l2, 1000);
    for (int i = 0; i < 5; ++i) fixtures::setModified(s[i], i == 3 ? 500 : 3000);   // s3 oldest, others tie

    auto groups = scanOf(tree, tree.path("root"), 0);
    EXPECT_EQ(paths(groups), (Groups{{l2, l1}, {s[3], s[0], s[1], s[2], s[4]}}));
    ASSERT_EQ(groups.size(), 2u);
    // A group's size is the allocated size the walk measured, not the byte length.
    EXPECT_EQ(groups[0].size, fixtures::allocatedSize(l1));
    EXPECT_EQ(groups[0].wastedBytes(), groups[0].size);
    // Five copies waste four times the size: every copy but one.
    EXPECT_EQ(groups[1].wastedBytes(), 4 * groups[1].size);
    EXPECT_NE(groups[0].id, groups[1].id);
}

TEST(DuplicateFinder, EmptyFilesFormOneGroupAfterEveryGroupWithWaste) {
    TempTree tree;
    std::string e1 = tree.file("root/e1"), e2 = tree.file("root/sub/e2"), e3 = tree.file("root/z");
    std::string a = tree.file("root/a", "dup"), b = tree.file("root/b", "dup");
    // The empty group lists its files in path order. A minimum size of 1 drops them, leaving only
    // the pair with content.
    EXPECT_EQ(paths(scanOf(tree, tree.path("root"), 0)), (Groups{{a, b}, {e1, e2, e3}}));
    EXPECT_EQ(paths(scanOf(tree, tree.path("root"), 1)), (Groups{{a, b}}));
}

TEST(DuplicateFinder, SameBytesStoredDifferentlyAreNotGrouped) {
    TempTree tree;
    std::string dense = tree.file("root/dense", std::string(2 * MiB, '\0'));
    std::string sparse = tree.file("root/sparse");
    ASSERT_EQ(::truncate(sparse.c_str(), 2 * MiB), 0);
    // A sparse 2 MiB file allocates fewer blocks than a dense one, so equal bytes land in
    // different size buckets. Where both allocate alike, the case cannot be shown and is skipped.
    if (fixtures::allocatedSize(dense) == fixtures::allocatedSize(sparse)) GTEST_SKIP() << "no sparse files here";
    EXPECT_TRUE(scanOf(tree, tree.path("root"), 0).empty());
}

TEST(DuplicateFinder, HardLinksFormAGroupAndFileDatesBreakNoTies) {
    TempTree tree;
    std::string original = tree.file("root/original", fixtures::randomBytes(3 * MiB, 5));
    std::string link = tree.path("root/link");
    ASSERT_EQ(::link(original.c_str(), link.c_str()), 0);
    // Hard links share one modification time, so path order decides, and link comes before
    // original.
    EXPECT_EQ(paths(scanOf(tree, tree.path("root"), 0)), (Groups{{link, original}}));
}

TEST(DuplicateFinder, HardLinksWasteNothingAmongThemselves) {
    TempTree tree;
    std::string original = tree.file("root/original", fixtures::randomBytes(3 * MiB, 6));
    ASSERT_EQ(::link(original.c_str(), tree.path("root/link").c_str()), 0);
    std::string copy = tree.file("root/copy", fixtures::randomBytes(3 * MiB, 6));
    ASSERT_EQ(::link(copy.c_str(), tree.path("root/copy link").c_str()), 0);
    tree.file("root/third", fixtures::randomBytes(3 * MiB, 6));

    auto groups = scanOf(tree, tree.path("root"), 0);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].files.size(), 5u);
    // Waste counts distinct device and inode pairs beyond the first, not extra names.
    EXPECT_EQ(groups[0].wastedBytes(), 2 * fixtures::allocatedSize(original)) << "three data, five names";

    std::string lone = tree.file("pair/lone", fixtures::randomBytes(2 * MiB, 7));
    ASSERT_EQ(::link(lone.c_str(), tree.path("pair/link").c_str()), 0);
    auto pair = scanOf(tree, tree.path("pair"), 0);
    ASSERT_EQ(pair.size(), 1u);
    // Two names for one data waste nothing, yet they are still listed as a group.
    EXPECT_EQ(pair[0].wastedBytes(), 0);
}

TEST(DuplicateGroupWaste, CountsEachDataOnce) {
    // Builds a 100-byte entry at a fixed path whose identity is the given device and inode.
    auto entry = [](std::uint64_t device, std::uint64_t inode) { return FileEntry{"/f", 100, std::nullopt, {device, inode}}; };
    struct Case {
        const char* what;
        std::vector<FileEntry> files;
        std::int64_t wasted;
    };
    const Case cases[] = {
        {"no files", {}, 0},
        {"one file", {entry(1, 10)}, 0},
        {"two copies", {entry(1, 10), entry(1, 11)}, 100},
        {"two links to one data", {entry(1, 10), entry(1, 10)}, 0},
        {"the same inode number on two devices", {entry(1, 10), entry(2, 10)}, 100},
        {"two links and a copy", {entry(1, 10), entry(1, 10), entry(1, 11)}, 100},
        {"identity unknown", {entry(0, 0), entry(0, 0), entry(0, 0)}, 200},
    };
    // In a group of size 100, waste is the size times the number of distinct data beyond the
    // first. Entries of unknown identity are never merged, so three of them give 2 × 100.
    for (const Case& c : cases) EXPECT_EQ((DuplicateGroup{"g", 100, c.files}.wastedBytes()), c.wasted) << c.what;
}

// A file bound over another name from the same device shows the device and inode of the
// original, as a hard link does, but it is the same file seen twice and cannot be moved.
class BindMountedFile : public ::testing::Test {
protected:
    void TearDown() override {
        // Detaches the bind mount so the tree can be removed even when a test ends early.
        if (!mounted_.empty()) ::umount2(mounted_.c_str(), MNT_DETACH);
    }
    // Empty when it worked, else why not.
    std::string bind(const std::string& source, const std::string& target) {
        if (::geteuid() != 0) return "binding a mount needs root";
        if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return std::string("mount --bind fails here: ") + std::strerror(errno);
        // Recorded only on success, so TearDown unmounts only what bind mounted.
        mounted_ = target;
        return {};
    }
    TempTree tree;

private:
    // Target of the active bind mount, empty when none is active.
    std::string mounted_;
};

TEST_F(BindMountedFile, IsNoCopyWhileAHardLinkStillIs) {
    std::string original = tree.file("root/original", fixtures::randomBytes(3 * MiB, 6));
    std::string link = tree.path("root/link");
    ASSERT_EQ(::link(original.c_str(), link.c_str()), 0);
    std::string mountPoint = tree.file("root/mounted");
    if (std::string why = bind(original, mountPoint); !why.empty()) GTEST_SKIP() << why;
    // The mount point shows the original's device and inode but is not listed. Only link and
    // original form the group.
    EXPECT_EQ(paths(scanOf(tree, tree.path("root"), 0)), (Groups{{link, original}}));
}

TEST(DuplicateFinder, LeavesOutWhatTheWalkSkips) {
    TempTree tree;
    std::string content = fixtures::randomBytes(4000, 3);
    std::string kept = tree.file("home/Documents/kept", content);
    for (const char* hidden : {"home/Documents/.hidden", "home/Documents/node_modules/x", "home/Documents/p/.git/x",
                               "home/Library/x", "home/.Trash/x"})
        tree.file(hidden, content);
    tree.symlink("home/Documents/link", kept);
    // Every other copy sits where the walk skips: hidden names, node_modules, .git, and Library or
    // .Trash under home. The symlink is not followed either, so kept has no partner until second
    // appears.
    EXPECT_TRUE(scanOf(tree, tree.path("home"), 0).empty());
    std::string second = tree.file("home/second", content);
    EXPECT_EQ(paths(scanOf(tree, tree.path("home"), 0)), (Groups{{kept, second}}));
}

TEST(DuplicateFinder, AFileThatCannotBeReadIsInNoGroup) {
    TempTree tree;
    std::string content = fixtures::randomBytes(9000, 4);
    tree.file("root/a", content);
    std::string locked = tree.file("root/b", content);
    std::string c = tree.file("root/c/x", content), d = tree.file("root/d", content);
    ::chmod(locked.c_str(), 0);
    // Mode 0 blocks only an unprivileged reader.
    EXPECT_TRUE(runUnprivileged(tree.root(), [&] {
        // Only the readable copies are compared; the unreadable one is left out, and said to be.
        LeftOutFiles leftOut;
        return paths(scanOf(tree, tree.path("root"), 0, {}, {}, leftOut.report())) == Groups{{tree.path("root/a"), c, d}}
            && leftOut.sorted() == std::vector<DuplicateFinder::LeftOut>{{locked, DuplicateFinder::unreadableText}};
    }));
}

TEST(DuplicateFinder, LeavesOutFilesThatChangeOrVanishAfterTheWalk) {
    TempTree tree;
    const std::string content = fixtures::randomBytes(MiB + 300, 8);
    std::string stable1 = tree.file("root/stable1", content), stable2 = tree.file("root/stable2", content);
    // Each pair has its own length (content plus none, one, two or three bytes), so each pair
    // forms a size bucket of its own.
    std::string gone1 = tree.file("root/gone1", content + "g"), gone2 = tree.file("root/gone2", content + "g");
    std::string grown1 = tree.file("root/grown1", content + "gr"), grown2 = tree.file("root/grown2", content + "gr");
    std::string swapped1 = tree.file("root/swapped1", content + "swp");
    std::string swapped2 = tree.file("root/swapped2", content + "swp");
    // Filler so the walk reports progress once it has seen every file: the hook runs after the walk.
    for (int i = 0; i < 1992; ++i) tree.file("root/filler/f" + std::to_string(i));

    auto progress = [&](const std::string& text) {
        // Eight named files plus 1992 fillers make 2000, so this text fires only once the walk has
        // listed everything. The hook then deletes gone1, grows both grown files and turns
        // swapped1 into a symlink.
        if (text != "2000 fichiers inventoriés…") return;
        ::unlink(gone1.c_str());
        for (const auto& p : {grown1, grown2}) std::ofstream(p, std::ios::app) << "more";
        ::unlink(swapped1.c_str());
        ::symlink(swapped2.c_str(), swapped1.c_str());
    };
    LeftOutFiles leftOut;
    // A minimum size of 1 keeps the empty fillers out of every bucket.
    EXPECT_EQ(paths(scanOf(tree, tree.path("root"), 1, progress, {}, leftOut.report())), (Groups{{stable1, stable2}}));
    // The partner of a file that went is no copy of anything, not a file left out.
    EXPECT_EQ(leftOut.sorted(), (std::vector<DuplicateFinder::LeftOut>{{gone1, DuplicateFinder::unreadableText},
                                                                       {grown1, DuplicateFinder::changedDuringSearchText},
                                                                       {grown2, DuplicateFinder::changedDuringSearchText},
                                                                       {swapped1, DuplicateFinder::unreadableText}}));
}

TEST(DuplicateFinder, ReportsProgressInFrench) {
    TempTree tree;
    std::vector<std::string> texts;
    auto record = [&](const std::string& t) { texts.push_back(t); };

    scanOf(tree, tree.path("missing"), 0, record);
    // A missing root yields only the opening text.
    EXPECT_EQ(texts, std::vector<std::string>{"Inventaire des fichiers…"});

    // 45 size buckets of two files each, 4000 regular files in all.
    for (int i = 0; i < 45; ++i)
        for (int copy = 0; copy < 2; ++copy)
            tree.fileOfSize("root/b" + std::to_string(i) + "_" + std::to_string(copy), std::size_t(i + 1) * 8192, char('a' + copy));
    // With the 90 sized files this gives texts at 2000 and 4000 files. Each pair of copies differs
    // in fill character, so no group forms. Comparison texts appear every 20 buckets, none at 45,
    // and the tiny files are below the minimum size.
    for (int i = 0; i < 3910; ++i) tree.file("root/tiny/t" + std::to_string(i));
    texts.clear();
    auto groups = scanOf(tree, tree.path("root"), 1, record);
    EXPECT_TRUE(groups.empty());
    EXPECT_EQ(texts, (std::vector<std::string>{"Inventaire des fichiers…", "2000 fichiers inventoriés…",
                                               "4000 fichiers inventoriés…", "Comparaison 20/45…", "Comparaison 40/45…"}));
}

TEST(DuplicateFinder, GivesFreshRandomIdentifiers) {
    TempTree tree;
    tree.file("root/a", "same"), tree.file("root/b", "same");
    auto first = scanOf(tree, tree.path("root"), 0), second = scanOf(tree, tree.path("root"), 0);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(first[0].id, second[0].id);
    // The identifier must match the textual form of a version-4 random UUID in uppercase hex.
    EXPECT_TRUE(std::regex_match(first[0].id, std::regex("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}")));
}

TEST(DuplicateFinder, FindsCopiesWithUnusualNamesAndFarTooDeepPaths) {
    TempTree tree;
    std::string content = fixtures::randomBytes(70000, 6);
    std::string newline = tree.file("root/line\nbreak", content);
    std::string invalid = tree.file("root/bad\xff name", content);
    std::string top = tree.dir("root/deep");
    // 10000 levels make the leaf's path far longer than PATH_MAX.
    std::string deepest = fixtures::makeDeepChain(top, 10000, "copy", content);
    auto groups = paths(scanOf(tree, tree.path("root"), 0));
    // Removed before any assertion, so a failure leaves no chain behind.
    fixtures::removeDeepChain(top);
    ASSERT_EQ(groups.size(), 1u);
    // Sorted so the check does not depend on the group's file order.
    std::sort(groups[0].begin(), groups[0].end());
    // Compared as a whole, without printing a path of twenty thousand characters.
    EXPECT_TRUE((groups[0] == std::vector<std::string>{invalid, deepest + "/copy", newline}));
}

TEST(DuplicateGroup, WastedBytesSaturates) {
    // Four files of INT64_MAX / 2 would waste three halves of INT64_MAX, beyond int64.
    DuplicateGroup group{"id", INT64_MAX / 2, std::vector<FileEntry>(4)};
    EXPECT_EQ(group.wastedBytes(), INT64_MAX);
    group.files.resize(1);
    // One file, or none, wastes nothing.
    EXPECT_EQ(group.wastedBytes(), 0);
    group.files.clear();
    EXPECT_EQ(group.wastedBytes(), 0);
}

} // namespace

namespace {

TEST(FileDigest, CompletesShortReads) {
    // A pipe hands out what has been written so far: reads come back short until the end.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([w = ends[1]] {
        for (const char* piece : {"abc", "defg", "hi"}) {
            // Stops writing if the pipe fails, for example once the reader has closed it.
            if (::write(w, piece, std::strlen(piece)) < 0) break;
            // Yields between pieces so the reader can see partial data and get short reads.
            std::this_thread::yield();
        }
        ::close(w);
    });
    unsigned char buffer[16] = {};
    // readFully keeps reading across the short reads until all 9 bytes from the three writes have
    // arrived.
    EXPECT_EQ(finders::readFully(ends[0], buffer, 9), 9);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 9), "abcdefghi");
    // Once the writer has closed its end, a read returns 0 and readFully passes that on.
    EXPECT_EQ(finders::readFully(ends[0], buffer, 5), 0);   // the end
    writer.join();
    ::close(ends[0]);
}

} // namespace
