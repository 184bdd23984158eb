#pragma once
// The bytes an action frees by removing (or moving away) links to files. Data is freed only with
// its last link: a file whose link count is 1 when it goes counts in full; a file with more links
// counts once, and only when as many of its links as it had have gone in the same action.
#include <cstdint>
#include <map>
#include <sys/stat.h>
#include <utility>

namespace platform {

class FreedTally {
public:
    // One link gone, from what lstat, or statx asked for the link count, inode and blocks, read
    // just before (the allocated size counts).
    void linkGone(const struct stat& st);
    void linkGone(const struct statx& st);
    // Adds what another tally of the same action saw.
    void add(const FreedTally& other);
    std::int64_t bytes() const;

private:
    // One link gone: `links` is the file's link count read just before, `bytes` its data.
    void linkGone(std::uint64_t device, std::uint64_t inode, std::uint64_t links, std::int64_t bytes);

    struct Shared {
        std::uint64_t links = 0;
        std::uint64_t gone = 0;
        std::int64_t bytes = 0;
    };
    std::int64_t whole_ = 0;
    std::map<std::pair<std::uint64_t, std::uint64_t>, Shared> shared_;
};

} // namespace platform
