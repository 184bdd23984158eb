#pragma once
// The running totals of a list being judged, shared by the binary and the XML scans.
#include <cstdint>

#include "platform/property_list_limits.h"

namespace platform {

class PropertyListBudget {
public:
    // A container at `depth` (the outermost at 1).
    static bool depthFits(std::uint64_t depth) { return depth <= propertyListMaxDepth; }

    bool addNodes(std::uint64_t count) {
        if (count > propertyListMaxNodes - nodes_) return false;
        nodes_ += count;
        return true;
    }

    // `count` items of `width` bytes each.
    bool addBytes(std::uint64_t count, std::uint64_t width = 1) {
        if (count > (propertyListMaxBytes - bytes_) / width) return false;
        bytes_ += count * width;
        return true;
    }

private:
    std::uint64_t nodes_ = 0;
    std::uint64_t bytes_ = 0;
};

} // namespace platform
