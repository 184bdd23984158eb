#pragma once
// The bytes an action frees by removing (or moving away) links to files. Data is freed only with
// its last link: a file whose link count is 1 when it goes counts in full; a file with more links
// counts once, and only when as many of its links as it had have gone in the same action.
#include <cstdint>
#include <map>
#include <sys/stat.h>
#include <utility>

namespace platform {

// One link to a file as lstat or statx read it: the data it names, that data's link count and
// the bytes the file takes on disk (its allocated size). Kept by the scans that measure an item,
// so that what removing it would free is told by the same rule as what removing it did free.
struct FileLink {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t links = 1;
    std::int64_t bytes = 0;

    static FileLink of(const struct stat& st);
    // From statx asked for the link count, inode and blocks.
    static FileLink of(const struct statx& st);
};

class FreedTally {
public:
    // One link gone, as read just before it went.
    void linkGone(const FileLink& link);
    void linkGone(const struct stat& st) { linkGone(FileLink::of(st)); }
    void linkGone(const struct statx& st) { linkGone(FileLink::of(st)); }
    // Adds what another tally of the same action saw.
    void add(const FreedTally& other);
    std::int64_t bytes() const;

    bool operator==(const FreedTally&) const = default;

private:
    struct Shared {
        std::uint64_t links = 0;
        std::uint64_t gone = 0;
        std::int64_t bytes = 0;
        bool operator==(const Shared&) const = default;
    };
    std::int64_t whole_ = 0;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Shared> shared_;
};

} // namespace platform
