#pragma once
// Finds sets of byte-identical files under a folder the user picked: files of equal size, then
// equal SHA-256 of their first mebibyte, then of their whole content. Only reads files.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/finders/duplicate_group.h"
#include "core/finders/file_reads.h"
#include "core/finders/stop_check.h"
#include "platform/system_roots.h"

namespace DuplicateFinder {

// Files are read and digested by chunks of this size.
inline constexpr std::int64_t chunkSize = 1'048'576;

// The most a file's digest reads, given the bytes the file takes on disk and the bytes its file
// system holds (0 or less when untold): its first chunk, then 64 times the smaller of the two.
// A file system that does not tell holes from data (FUSE views, ramfs) would otherwise have a
// file claiming 8 EB read as zeros for ever: of a few blocks on most, but sshfs, which gets no
// block count from the server, makes one up from the length, and there only the size of the file
// system bounds it. Why 64: data stored compressed takes less room than it holds. ZFS counts
// both a file's blocks and its file system's size compressed, and its usual records (128 KiB on
// 4 KiB sectors) hold at most 32 times their room; btrfs counts a file's blocks as what it holds
// but its file system's size compressed, in extents of at most 128 KiB in one 4 KiB block, 32
// times too; ext4 and XFS count what a file holds. A file cloning its own extents over and over
// may still claim more: past 64 times its file system it is left out, and said to be. Why a first
// chunk whatever the room: the first stage reads one chunk of every candidate anyway, and data
// kept inline in the inode takes no block at all.
std::int64_t readAllowance(std::int64_t allocated, std::int64_t fileSystemBytes);
// The same for the open `file`, its file system's bytes as fstatvfs tells them on it (blocks
// times fragment size; untold when it fails or tells of no blocks, as tmpfs without a size and
// ramfs do).
std::int64_t readAllowance(const finders::FileReads& file, std::int64_t allocated);

// The digest of a regular file's content as 64 lowercase hexadecimal digits: its SHA-256, unless
// the content holds whole blocks of zeros, which are counted instead (finders::ContentDigest), so
// that holes need not be read. With `limit`, the content is cut after the first whole chunk that
// brings the total to `limit` or more (so a limit of one chunk covers min(file size, 1 MiB)
// bytes). Absent when the file cannot be opened, is not a regular file, changes while it is read,
// a read fails part-way, or it claims more data than its readAllowance.
std::optional<std::string> hash(const std::string& path, std::optional<std::int64_t> limit = std::nullopt);

// A file that shares its size with another but could not be compared with it: its path and
// why, a French text shown after its name and " : ".
struct LeftOut {
    std::string path;
    std::string reason;
    bool operator==(const LeftOut&) const = default;
};
using LeftOutReport = std::function<void(const LeftOut&)>;

inline constexpr const char* unreadableText = "Non comparé, le fichier n'a pas pu être lu";
inline constexpr const char* changedDuringSearchText = "Non comparé, le fichier a changé pendant la recherche";
inline constexpr const char* beyondAllocationText =
    "Non comparé, le fichier annonce bien plus de données qu'il n'en occupe sur le disque";

// The groups of identical files among the regular files at or above `minSize` under `root` (the
// walk of LargeFileScanner::scan), largest waste first. Each group's files are oldest first
// (a file without a date first; equal dates in walk order). A file that cannot be read, or that
// changes between the walk and its reading, is left out. `progress` gets short French texts on
// the calling thread: "Inventaire des fichiers…", "N fichiers inventoriés…" every 2000 files
// seen, and "Comparaison i/N…" before every 20th size bucket. Each file records its owner as read
// on the handle its content was read from. When `stop` says so (it is asked before every chunk
// read), the search ends early and gives no group. `leftOut` hears of every file that shared its
// size with another but was left out because it could not be read, changed while it was read or
// claimed more data than its readAllowance: on the calling thread, once the comparison is done,
// in the order the files were compared.
std::vector<DuplicateGroup> scan(const std::string& root, std::int64_t minSize,
                                 const std::function<void(const std::string&)>& progress = {},
                                 const SystemRoots& roots = SystemRoots::current(),
                                 const finders::StopCheck& stop = {}, const LeftOutReport& leftOut = {});

} // namespace DuplicateFinder
