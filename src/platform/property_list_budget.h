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

    bool addNodes(std::uint64_t count) { return add(nodes_, limits_.maxNodes, count); }

    // `count` items of `width` bytes each.
    bool addBytes(std::uint64_t count, std::uint64_t width = 1) { return add(bytes_, limits_.maxBytes, count, width); }

    // An XML string or key of `bytes` holding `references` entity references.
    bool addEntityReferences(std::uint64_t references, std::uint64_t bytes) {
        return add(entityBytesMoved_, limits_.maxEntityBytesMoved, references, bytes);
    }

    // A key of `bytes` added to an XML dictionary that holds `keysBefore` keys already.
    bool addDictionaryKey(std::uint64_t keysBefore, std::uint64_t bytes) {
        return add(keyComparisons_, limits_.maxKeyComparisons, keysBefore) &&
               add(keyBytesCompared_, limits_.maxKeyBytesCompared, keysBefore, bytes);
    }

private:
    // Adds count * width to `total` unless that would pass `limit`.
    static bool add(std::uint64_t& total, std::uint64_t limit, std::uint64_t count, std::uint64_t width = 1) {
        if (count == 0 || width == 0) return true;
        if (count > (limit - total) / width) return false;
        total += count * width;
        return true;
    }

    const PropertyListLimits limits_;
    std::uint64_t nodes_ = 0;
    std::uint64_t bytes_ = 0;
    std::uint64_t entityBytesMoved_ = 0;
    std::uint64_t keyComparisons_ = 0;
    std::uint64_t keyBytesCompared_ = 0;
};

} // namespace platform
