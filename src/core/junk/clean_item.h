#pragma once
// One cleanable file or folder and the bytes it took on disk when it was scanned.
#include <cstdint>
#include <functional>
#include <string>

#include "core/files/measured.h"
#include "platform/item_location.h"

struct CleanItem {
    std::string url;           // the path as the folder listing gave it (not standardised)
    std::int64_t size = 0;     // measured at scan time; at least 1, except for an entry of the Trash
    platform::NodeId node {};  // the object the scan found there (a link as the link); unknown when unread
    FS::HardLinked linked;     // what of it had other links at scan time, for what removing it frees

    bool operator==(const CleanItem&) const = default;
};

template <>
struct std::hash<CleanItem> {
    std::size_t operator()(const CleanItem& item) const noexcept {
        std::size_t h = std::hash<std::string>{}(item.url);
        return h ^ (std::hash<std::int64_t>{}(item.size) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
    }
};
