#pragma once
// One regular file found by the folder walk: where it is, its size on disk and when it changed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

#include "core/files/fmt.h"
#include "platform/freed_tally.h"
#include "platform/item_location.h"

struct FileEntry {
    std::string url;                  // the file's path, under the folder that was walked
    std::int64_t size = 0;            // allocated size, else logical size, else 0
    std::optional<Date> modified;     // content modification date, when the file system gives one
    platform::NodeId data {};         // the data it names (hard links share it), when the search recorded it
    platform::NodeId folder {};       // the folder that held it, when the search recorded it
    uid_t owner = unknownOwner;       // the user owning it, when the search recorded it
    std::uint32_t links = 1;          // the link count of its data, when the search read it (at most 2^32 - 1)

    // No user has this id (chown(2) takes it for "leave the owner"). The two fields above take 8
    // bytes where an optional id and a 64-bit count took 16: searches keep one entry per file.
    static constexpr uid_t unknownOwner = static_cast<uid_t>(-1);

    // Lists and selections key entries by their location.
    const std::string& id() const { return url; }
    // The file as one link to its data, for what removing it would free (FS::FreedBytes): a file
    // whose data is unknown counts as a file of its own.
    platform::FileLink link() const {
        if (!data.known()) return {0, 0, 1, size};
        return {data.device, data.inode, links, size};
    }

    // Field by field; an absent date equals only another absent date.
    bool operator==(const FileEntry&) const = default;
};

template <>
struct std::hash<FileEntry> {
    std::size_t operator()(const FileEntry& entry) const noexcept {
        std::size_t h = std::hash<std::string>{}(entry.url);
        auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::int64_t>{}(entry.size));
        mix(entry.modified ? std::hash<Date::rep>{}(entry.modified->time_since_epoch().count()) : 0x5bd1e995U);
        return h;
    }
};
