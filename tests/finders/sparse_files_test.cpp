// Files with holes: their digests read only the data, yet say "same content" exactly when the
// contents, holes read as zeros, are the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/finders/beneath_open.h"
#include "core/finders/duplicate_finder.h"
#include "core/finders/file_digest.h"
#include "finder_fixtures.h"
#include "support/scoped_tmpfs.h"
#include "support/temp_tree.h"
#include "support/watchdog.h"

namespace {

using fixtures::paths;
using Groups = std::vector<std::vector<std::string>>;

constexpr std::int64_t KiB = 1024, MiB = 1024 * KiB, GB = 1'000'000'000;
constexpr std::int64_t eightExabytes = INT64_MAX;   // 2^63 - 1 bytes

// A file of `size` bytes holding `writes` (offset, bytes); what is not written is a hole.
struct Layout {
    std::int64_t size;
    std::vector<std::pair<std::int64_t, std::string>> writes;

    // The content as read: holes are zeros. Only for small sizes.
    std::string content() const {
        std::string out(static_cast<std::size_t>(size), '\0');
        for (const auto& [offset, bytes] : writes) out.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
        return out;
    }
};

// Empty on success, else why not.
std::string make(const std::string& path, const Layout& layout) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "open " + path;
    std::string why;
    if (::ftruncate(fd, layout.size) != 0) why = "no file of " + std::to_string(layout.size) + " bytes here";
    for (const auto& [offset, bytes] : layout.writes)
        if (why.empty() && ::pwrite(fd, bytes.data(), bytes.size(), offset) != static_cast<ssize_t>(bytes.size()))
            why = "pwrite " + path;
    ::close(fd);
    return why;
}

std::string zeros(std::int64_t count) { return std::string(static_cast<std::size_t>(count), '\0'); }

std::vector<DuplicateGroup> scanOf(const TempTree& tree, const std::string& root, std::int64_t minSize) {
    return DuplicateFinder::scan(root, minSize, {}, SystemRoots::forHome(tree.path("home")));
}

// A small volume that allows files of 2^63 - 1 bytes (most disk file systems stop far below).
struct HugeSparseFiles : ::testing::Test {
    TempTree tree;
    ScopedTmpfs volume{tree.dir("volume"), 4 * MiB};
    const std::string data = fixtures::randomBytes(8 * KiB, 3);

    void SetUp() override {
        if (!volume.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    }
    std::string file(const std::string& name, const Layout& layout, std::int64_t modified) {
        const std::string path = volume.folder() + "/" + name;
        const std::string why = make(path, layout);
        EXPECT_EQ(why, "");
        fixtures::setModified(path, modified);
        return path;
    }
};

TEST_F(HugeSparseFiles, TwoOfEightExabytesWithTheSameDataAreFoundAsCopies) {
    const std::string a = file("a", {eightExabytes, {{0, data}}}, 1000);
    const std::string b = file("b", {eightExabytes, {{0, data}}}, 2000);
    file("other", {eightExabytes, {{0, fixtures::randomBytes(8 * KiB, 4)}}}, 3000);

    // On a digest that reads the holes this would take longer than the universe has: the
    // watchdog turns that into a failure.
    EXPECT_TRUE(holdsBeforeTheWatchdog(60, [&] { return paths(scanOf(tree, volume.folder(), 4096)) == Groups{{a, b}}; }));
}

TEST_F(HugeSparseFiles, DataAfterAHugeHoleIsCompared) {
    const std::int64_t far = std::int64_t(1) << 62;
    const std::string late = fixtures::randomBytes(4 * KiB, 5);
    std::string lateChanged = late;
    lateChanged[100] ^= 1;
    // Same allocated and logical size, same first data; they differ only 4 EB in.
    const std::string same1 = file("same1", {eightExabytes, {{0, data}, {far, late}}}, 1000);
    const std::string same2 = file("same2", {eightExabytes, {{0, data}, {far, late}}}, 2000);
    file("changed", {eightExabytes, {{0, data}, {far, lateChanged}}}, 3000);
    file("moved", {eightExabytes, {{0, data}, {far + 4 * KiB, late}}}, 4000);
    // The same content with one block of zeros written in two different places.
    const std::string zerosEarly = file("zeros early", {eightExabytes, {{0, data}, {far / 2, zeros(4 * KiB)}, {far, late}}}, 5000);
    const std::string zerosLate = file("zeros late", {eightExabytes, {{0, data}, {far + 64 * KiB, zeros(4 * KiB)}, {far, late}}}, 6000);

    EXPECT_TRUE(holdsBeforeTheWatchdog(60, [&] {
        return paths(scanOf(tree, volume.folder(), 4096)) == Groups{{zerosEarly, zerosLate}, {same1, same2}};
    }));
}

TEST_F(HugeSparseFiles, ADigestAsksBeforeEachExtentAndReadAndNeverForTheHoles) {
    const std::string path = file("a", {eightExabytes, {{0, data}, {std::int64_t(1) << 62, data}}}, 1000);
    finders::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    ASSERT_EQ(::fstat(fd.get(), &st), 0);
    const finders::FileIdentity identity{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
    std::vector<unsigned char> scratch(128 * KiB);
    int asked = 0;
    EXPECT_TRUE(finders::digestOfSpan(fd.get(), identity, 0, eightExabytes, 16 * KiB, scratch, [&] { return ++asked > 100; }));
    // A step and a read for each of the two extents of data, a step for the hole at the end.
    EXPECT_LE(asked, 8);
}

// The size a file system tells through fstatvfs: none when it fails, else its bytes (0 blocks
// for tmpfs without a size and ramfs).
using FileSystemBytes = std::optional<std::int64_t>;
constexpr FileSystemBytes untold;

// A file as a file system that reports no holes shows it (FUSE views such as bindfs and sshfs,
// ramfs): SEEK_DATA answers the offset itself, SEEK_HOLE the end, and every byte reads as a
// zero; its length is whatever it claims, its blocks few (or, on sshfs, as many as its length).
class NoHoleReports final : public finders::FileReads {
public:
    NoHoleReports(std::int64_t length, std::int64_t blocks, FileSystemBytes fileSystem = untold)
        : length_(length), blocks_(blocks), fileSystem_(fileSystem) {}

    int status(struct stat& st) const override {
        st = {};
        st.st_mode = S_IFREG | 0644;
        st.st_dev = 7;
        st.st_ino = 11;
        st.st_size = length_;
        st.st_blocks = blocks_;
        return 0;
    }
    off_t seek(off_t offset, int whence) const override {
        if (whence == SEEK_SET) return at_ = offset;
        if (offset < 0 || offset >= length_) {
            errno = ENXIO;
            return -1;
        }
        return whence == SEEK_HOLE ? length_ : offset;
    }
    ssize_t read(unsigned char* into, std::size_t count) const override {
        const auto got = static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(count), std::max<std::int64_t>(length_ - at_, 0)));
        std::memset(into, 0, got);
        at_ += std::int64_t(got);
        read_ += std::int64_t(got);
        return ssize_t(got);
    }
    int fileSystem(struct statvfs& st) const override {
        if (!fileSystem_) {
            errno = ENOSYS;
            return -1;
        }
        // Counted in fragments, told apart from the larger preferred block as ZFS does.
        st = {};
        st.f_bsize = 128 * KiB;
        st.f_frsize = 4 * KiB;
        st.f_blocks = fsblkcnt_t(*fileSystem_ / (4 * KiB));
        return 0;
    }

    finders::FileIdentity identity() const { return {7, 11, length_, 0}; }
    std::int64_t allocated() const { return blocks_ * 512; }
    std::int64_t bytesRead() const { return read_; }

private:
    std::int64_t length_, blocks_;
    FileSystemBytes fileSystem_;
    mutable std::int64_t at_ = 0, read_ = 0;
};

// What a search asks of such a file: the first chunk, then the rest, each within the file's allowance.
struct StagesOf {
    finders::SpanDigest head, rest;
};
StagesOf stagesOf(const NoHoleReports& file, std::int64_t length) {
    std::vector<unsigned char> scratch(128 * KiB);
    const std::int64_t allowance = DuplicateFinder::readAllowance(file, file.allocated());
    const std::int64_t chunk = DuplicateFinder::chunkSize;
    StagesOf out;
    out.head = finders::digestOfSpan(file, file.identity(), 0, std::min(length, chunk), allowance, scratch);
    if (length > chunk) out.rest = finders::digestOfSpan(file, file.identity(), chunk, length - chunk, allowance - chunk, scratch);
    return out;
}

// Planted on such a file system, a file of a few blocks claiming exabytes is no endless read of
// zeros (nor, on ramfs, pages of zeros kept until unmounted): past its first chunk nothing more
// than what the allowance grants is read, and the file is left out, saying why. So is one that
// claims to take more room than its whole file system has, as sshfs makes its blocks up from the
// length.
TEST(NoHoleReports, AFileClaimingFarMoreThanItTakesIsLeftOutWithinItsAllowance) {
    struct Case {
        const char* what;
        std::int64_t length, blocks;
        FileSystemBytes fileSystem;
    };
    const std::int64_t allOf8EB = eightExabytes / 512;
    const std::vector<Case> cases = {
        {"8 EB in 16 blocks", eightExabytes, 16, untold},
        {"8 EB in no block at all", eightExabytes, 0, untold},
        {"8 EB in a megabyte", eightExabytes, 2048, 0},
        {"64 GiB in one 4 KiB block", std::int64_t(64) << 30, 8, 100 * GB},
        {"8 EB, all of it taken, on a 100 GB file system", eightExabytes, allOf8EB, 100 * GB},
        {"64 GiB, all of it taken, on a 512 MiB file system", std::int64_t(64) << 30, (std::int64_t(64) << 30) / 512, 512 * MiB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(holdsBeforeTheWatchdog(60, [&] {
            NoHoleReports file(c.length, c.blocks, c.fileSystem);
            const StagesOf stages = stagesOf(file, c.length);
            std::vector<unsigned char> scratch(4096);
            const std::int64_t allowance = DuplicateFinder::readAllowance(file, file.allocated());
            const finders::SpanDigest whole = finders::digestOfSpan(file, file.identity(), 0, c.length, allowance, scratch);
            return stages.head && !stages.rest && stages.rest.why == finders::Unread::beyondAllocation
                && !whole && whole.why == finders::Unread::beyondAllocation && file.bytesRead() <= allowance;
        }));
    }
}

// A file that holds what it claims is still compared on such a file system, its zeros read,
// whatever the file system tells of its size, as long as the file could fit in it compressed: the
// digest is the one of the same content, as a real file, where holes are told apart.
TEST(NoHoleReports, AFileHoldingWhatItClaimsIsComparedAsElsewhere) {
    TempTree tree;
    struct Case {
        std::int64_t length;
        FileSystemBytes fileSystem;
    };
    for (const Case& c : std::vector<Case>{{5000, untold}, {3 * MiB + 5, untold}, {5000, 0}, {3 * MiB + 5, 0},
                                           {5000, 100 * GB}, {3 * MiB + 5, 100 * GB}, {5000, 4 * KiB},
                                           {3 * MiB + 5, 64 * KiB}}) {
        const std::int64_t length = c.length;
        SCOPED_TRACE(std::to_string(length) + " bytes on a file system of " + (c.fileSystem ? std::to_string(*c.fileSystem) : "untold size"));
        const std::string real = tree.path("zeros");
        ASSERT_EQ(make(real, {length, {}}), "");
        NoHoleReports file(length, (length + 511) / 512, c.fileSystem);
        const StagesOf stages = stagesOf(file, length);
        ASSERT_TRUE(stages.head);
        const std::optional<std::string> expected = DuplicateFinder::hash(real);
        ASSERT_TRUE(expected);
        if (length <= DuplicateFinder::chunkSize) {
            EXPECT_EQ(finders::hex(*stages.head), *expected);
        } else {
            ASSERT_TRUE(stages.rest);
            std::vector<unsigned char> scratch(128 * KiB);
            NoHoleReports again(length, (length + 511) / 512, c.fileSystem);
            const auto whole = finders::digestOfSpan(again, again.identity(), 0, length,
                                                     DuplicateFinder::readAllowance(again, again.allocated()), scratch);
            ASSERT_TRUE(whole);
            EXPECT_EQ(finders::hex(*whole), *expected);
        }
    }
}

// The room is what the file takes, or its whole file system when that is smaller (a size of 0 or
// less is untold).
TEST(ReadAllowance, OneChunkThenSixtyFourTimesTheRoomWithoutOverflow) {
    const std::int64_t chunk = DuplicateFinder::chunkSize;
    struct Case { std::int64_t allocated, fileSystem, allowance; };
    for (const Case& c : std::vector<Case>{
             {-1, 0, chunk}, {0, 0, chunk}, {4096, 0, chunk + 64 * 4096}, {MiB, 0, chunk + 64 * MiB},
             {INT64_MAX / 64, 0, INT64_MAX}, {INT64_MAX, 0, INT64_MAX}, {INT64_MAX, -1, INT64_MAX},
             {4096, 100 * GB, chunk + 64 * 4096}, {INT64_MAX, 100 * GB, chunk + 64 * 100 * GB},
             {MiB, 4096, chunk + 64 * 4096}, {0, 100 * GB, chunk}, {-1, 100 * GB, chunk},
             {INT64_MAX, INT64_MAX / 64, INT64_MAX}, {INT64_MAX, INT64_MAX, INT64_MAX}})
        EXPECT_EQ(DuplicateFinder::readAllowance(c.allocated, c.fileSystem), c.allowance)
            << c.allocated << " bytes on a file system of " << c.fileSystem;
}

// The file system's size is its fragments, not its preferred blocks, counted without overflow;
// one that cannot tell or tells of no blocks leaves the file's own room alone.
TEST(ReadAllowance, TheFileSystemsSizeIsAsFstatvfsTellsItOnTheOpenFile) {
    const std::int64_t chunk = DuplicateFinder::chunkSize, all = eightExabytes / 512;
    struct Case { FileSystemBytes fileSystem; std::int64_t allowance; };
    for (const Case& c : std::vector<Case>{{untold, INT64_MAX}, {0, INT64_MAX}, {4 * KiB, chunk + 64 * 4 * KiB},
                                           {100 * GB / (4 * KiB) * (4 * KiB), chunk + 64 * (100 * GB / (4 * KiB) * (4 * KiB))},
                                           {INT64_MAX, INT64_MAX}}) {
        NoHoleReports file(eightExabytes, all, c.fileSystem);
        EXPECT_EQ(DuplicateFinder::readAllowance(file, file.allocated()), c.allowance)
            << (c.fileSystem ? std::to_string(*c.fileSystem) : "untold");
    }
    // Fragments whose product overflows: as large as may be told.
    struct Huge final : finders::FileReads {
        int status(struct stat&) const override { return -1; }
        off_t seek(off_t, int) const override { return -1; }
        ssize_t read(unsigned char*, std::size_t) const override { return -1; }
        int fileSystem(struct statvfs& st) const override {
            st = {};
            st.f_frsize = 1 << 20;
            st.f_blocks = fsblkcnt_t(1) << 60;
            return 0;
        }
    };
    EXPECT_EQ(DuplicateFinder::readAllowance(Huge{}, 4096), chunk + 64 * 4096);
    EXPECT_EQ(DuplicateFinder::readAllowance(Huge{}, INT64_MAX), INT64_MAX);
}

// The digest tells contents apart exactly as their bytes do, whether zeros are written or holes.
TEST(SparseFiles, HolesAndWrittenZerosGiveEqualDigestsExactlyForEqualContent) {
    const std::string x = fixtures::randomBytes(8 * KiB, 6), y = fixtures::randomBytes(8 * KiB, 7);
    std::string zerosWithOne = zeros(32 * KiB);
    zerosWithOne[5000] = 1;
    struct Case {
        const char* what;
        Layout first, second;
    };
    const std::vector<Case> cases = {
        {"a hole or zeros written between data",
         {48 * KiB, {{0, x}, {40 * KiB, y}}}, {48 * KiB, {{0, x}, {8 * KiB, zeros(32 * KiB)}, {40 * KiB, y}}}},
        {"a zero run that starts and ends inside blocks",
         {50'001, {{0, x.substr(0, 100)}, {20'000, y.substr(0, 100)}}},
         {50'001, {{0, x.substr(0, 100)}, {100, zeros(19'900)}, {20'000, y.substr(0, 100)}, {20'100, zeros(29'901)}}}},
        {"a hole or zeros at the end, in a last short block", {50'001, {{0, x}}}, {50'001, {{0, x}, {8 * KiB, zeros(50'001 - 8 * KiB)}}}},
        {"only a hole or only zeros, across the first chunk", {3 * MiB + 5, {}}, {3 * MiB + 5, {{0, zeros(3 * MiB + 5)}}}},
        {"zeros across the end of the first chunk",
         {2 * MiB, {{0, x}, {MiB + 8 * KiB, y}}}, {2 * MiB, {{0, x}, {MiB - 4 * KiB, zeros(12 * KiB)}, {MiB + 8 * KiB, y}}}},
        {"one byte set where the other has a hole",
         {48 * KiB, {{0, x}, {40 * KiB, y}}}, {48 * KiB, {{0, x}, {8 * KiB, zerosWithOne}, {40 * KiB, y}}}},
        {"the same data one block further", {48 * KiB, {{4 * KiB, x}}}, {48 * KiB, {{8 * KiB, x}}}},
        {"the same data one byte further", {48 * KiB, {{4 * KiB, x}}}, {48 * KiB, {{4 * KiB + 1, x}}}},
        {"zero runs of different lengths between the same data",
         {64 * KiB, {{0, x}, {16 * KiB, y}, {48 * KiB, x}}}, {64 * KiB, {{0, x}, {20 * KiB, y}, {48 * KiB, x}}}},
        {"a block of zeros written first, or data there",
         {16 * KiB, {{0, zeros(4 * KiB)}, {4 * KiB, x}}}, {16 * KiB, {{0, x.substr(0, 4 * KiB)}, {4 * KiB, x}}}},
        {"different data after the same hole", {40 * KiB, {{32 * KiB, x}}}, {40 * KiB, {{32 * KiB, y}}}},
    };
    TempTree tree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = tree.path("first"), second = tree.path("second");
        ASSERT_EQ(make(first, c.first), "");
        ASSERT_EQ(make(second, c.second), "");
        const bool sameContent = c.first.content() == c.second.content();
        for (std::optional<std::int64_t> limit : {std::optional<std::int64_t>(), std::optional<std::int64_t>(MiB)}) {
            const auto a = DuplicateFinder::hash(first, limit), b = DuplicateFinder::hash(second, limit);
            ASSERT_TRUE(a && b);
            const std::int64_t read = limit ? std::min(*limit, c.first.size) : c.first.size;
            const bool sameRead = c.first.content().substr(0, read) == c.second.content().substr(0, read);
            EXPECT_EQ(*a == *b, sameRead) << (limit ? "first chunk" : "whole file");
        }
        // The finder groups them when it compares them, which needs the same allocated size.
        if (fixtures::allocatedSize(first) == fixtures::allocatedSize(second)) {
            EXPECT_EQ(scanOf(tree, tree.root(), 0).size(), sameContent ? 1u : 0u);
        }
    }
}

// Many layouts of a few kinds of pieces, each stored two ways: the digests agree exactly when the
// contents do.
TEST(SparseFiles, RandomLayoutsAgreeExactlyWhenTheirContentsDo) {
    std::mt19937 random(17);
    auto pick = [&](std::int64_t low, std::int64_t high) { return std::uniform_int_distribution<std::int64_t>(low, high)(random); };
    // Content as pieces of data and zeros, and a layout storing it with each zero piece either
    // written or left as a hole.
    struct Piece { bool zero; std::string bytes; };
    auto layoutOf = [&](const std::vector<Piece>& pieces, bool holes) {
        Layout layout{0, {}};
        for (const Piece& piece : pieces) {
            if (!piece.zero || !holes || pick(0, 1)) layout.writes.push_back({layout.size, piece.bytes});
            layout.size += std::int64_t(piece.bytes.size());
        }
        return layout;
    };
    TempTree tree;
    const std::string first = tree.path("first"), second = tree.path("second");
    int equal = 0, different = 0;
    for (int round = 0; round < 150; ++round) {
        std::vector<Piece> pieces;
        for (int count = int(pick(1, 6)); count > 0; --count) {
            const bool zero = pick(0, 1);
            const std::int64_t length = pick(0, 2) == 0 ? pick(1, 300) : pick(1, 5) * 4 * KiB + pick(-1, 1);
            pieces.push_back({zero, zero ? zeros(length) : fixtures::randomBytes(std::size_t(length), unsigned(pick(0, 3)))});
        }
        std::vector<Piece> other = pieces;
        switch (pick(0, 3)) {
        case 0: break;   // the same content, stored otherwise
        case 1: {        // one byte changed
            Piece& piece = other[std::size_t(pick(0, std::int64_t(other.size()) - 1))];
            piece.bytes[std::size_t(pick(0, std::int64_t(piece.bytes.size()) - 1))] ^= 1;
            piece.zero = false;
            break;
        }
        case 2: std::swap(other.front(), other.back()); break;   // pieces in another order
        case 3:          // everything one byte further, the last byte dropped
            if (other.size() < 2 || other.back().bytes.size() < 2) break;
            other.front().bytes.insert(0, 1, '\0');
            other.back().bytes.pop_back();
            break;
        }
        const Layout a = layoutOf(pieces, pick(0, 1)), b = layoutOf(other, true);
        if (a.size != b.size) continue;   // digests of different lengths are never compared
        ASSERT_EQ(make(first, a), "");
        ASSERT_EQ(make(second, b), "");
        const bool sameContent = a.content() == b.content();
        ++(sameContent ? equal : different);
        EXPECT_EQ(*DuplicateFinder::hash(first) == *DuplicateFinder::hash(second), sameContent) << "round " << round;
    }
    EXPECT_GT(equal, 20);
    EXPECT_GT(different, 20);
}

} // namespace
