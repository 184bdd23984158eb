#pragma once
// The running totals of a list being judged, shared by the binary and the XML scans.
#include <cstdint>

#include "platform/property_list_limits.h"

namespace platform {

class PropertyListBudget {
public:
    explicit PropertyListBudget(const PropertyListLimits& limits) : limits_(limits) {}

    // A container at `depth` (the outermost at 1).
    bool depthFits(std::uint64_t depth) const { return depth <= limits_.maxDepth; }

    bool addNodes(std::uint64_t count) {
        if (count > limits_.maxNodes - nodes_) return false;
        nodes_ += count;
        return true;
    }

    // `count` items of `width` bytes each.
    bool addBytes(std::uint64_t count, std::uint64_t width = 1) {
        if (count > (limits_.maxBytes - bytes_) / width) return false;
        bytes_ += count * width;
        return true;
    }

private:
    const PropertyListLimits limits_;
    std::uint64_t nodes_ = 0;
    std::uint64_t bytes_ = 0;
};

} // namespace platform
