#include <cstdint>
#include <vector>

#include "platform/property_list_budget.h"
#include "platform/property_list_scans.h"

namespace platform {

namespace {

constexpr std::uint64_t magicBytes = 8;   // "bplist00"
constexpr std::uint64_t trailerBytes = 32;

// Binary layout: "bplist00", the objects, a table of object offsets, then a 32-byte trailer
// (offset width, reference width, object count, root object, table offset). An object is a
// marker byte, high nibble its kind, low nibble its size (0xF when an integer object holding the
// size follows). A container's size counts references (a dictionary's keys, then its values);
// a string's or data's counts bytes, a UTF-16 string's counts 2-byte units.
enum Kind : unsigned { data = 0x4, asciiString = 0x5, utf16String = 0x6, array = 0xA, set = 0xC, dictionary = 0xD };

class BinaryObjects {
public:
    BinaryObjects(std::string_view bytes, const PropertyListLimits& limits)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(bytes.size() - trailerBytes), limits_(limits) {}

    bool withinLimits() {
        const unsigned char* trailer = data_ + end_;
        offsetWidth_ = trailer[6];
        referenceWidth_ = trailer[7];
        objects_ = number(trailer + 8, 8);
        const std::uint64_t root = number(trailer + 16, 8);
        table_ = number(trailer + 24, 8);
        if (offsetWidth_ < 1 || offsetWidth_ > 8 || referenceWidth_ < 1 || referenceWidth_ > 8) return false;
        if (table_ < magicBytes || table_ > end_ || objects_ > (end_ - table_) / offsetWidth_) return false;
        if (root >= objects_) return false;

        // Depth first with an explicit stack: every reference is one node of the result, counted
        // with the bytes of its object before it is followed, so that neither the stack nor the
        // totals ever go beyond the limits.
        struct Pending { std::uint64_t object; std::uint64_t depth; };
        std::vector<Pending> pending{{root, 1}};
        PropertyListBudget budget(limits_);
        if (!budget.addNodes(1)) return false;
        while (!pending.empty()) {
            const Pending next = pending.back();
            pending.pop_back();
            const std::uint64_t at = number(data_ + table_ + next.object * offsetWidth_, offsetWidth_);
            if (at < magicBytes || at >= end_) return false;
            const unsigned kind = data_[at] >> 4;
            std::uint64_t position = at + 1;
            std::uint64_t size = data_[at] & 0xF;
            switch (kind) {
            case data:
            case asciiString:
            case utf16String:
                if (size == 0xF && !readSize(position, size)) return false;
                // libplist writes a UTF-16 unit as at most 3 bytes of UTF-8.
                if (!budget.addBytes(size, kind == utf16String ? 3 : 1)) return false;
                continue;
            case array:
            case set:
            case dictionary:
                break;
            default:
                continue;
            }
            if (!budget.depthFits(next.depth)) return false;   // even when empty
            if (size == 0xF && !readSize(position, size)) return false;
            if (size > limits_.maxNodes) return false;
            const std::uint64_t references = kind == dictionary ? size * 2 : size;
            if (!budget.addNodes(references)) return false;
            if (references > (end_ - position) / referenceWidth_) return false;
            for (std::uint64_t i = 0; i < references; ++i) {
                const std::uint64_t object = number(data_ + position + i * referenceWidth_, referenceWidth_);
                if (object >= objects_) return false;
                pending.push_back({object, next.depth + 1});
            }
        }
        return true;
    }

private:
    static std::uint64_t number(const unsigned char* at, unsigned width) {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) value = value << 8 | at[i];
        return value;
    }

    // The integer object that holds a large size: marker 0x1n, then 2^n bytes. libplist takes
    // up to 2^15 bytes, of which it reads the last 8; only the widths that hold a whole number
    // are accepted here.
    bool readSize(std::uint64_t& position, std::uint64_t& size) const {
        if (position >= end_ || data_[position] >> 4 != 0x1) return false;
        const unsigned width = 1u << (data_[position] & 0xF);
        if (width > 8 || width > end_ - position - 1) return false;
        size = number(data_ + position + 1, width);
        position += 1 + width;
        return true;
    }

    const unsigned char* data_;
    const std::uint64_t end_;   // where the trailer starts
    const PropertyListLimits limits_;
    unsigned offsetWidth_ = 0, referenceWidth_ = 0;
    std::uint64_t objects_ = 0, table_ = 0;
};

} // namespace

bool binaryPropertyListWithinLimits(std::string_view bytes, const PropertyListLimits& limits) {
    if (bytes.size() < magicBytes + trailerBytes) return false;
    return BinaryObjects(bytes, limits).withinLimits();
}

} // namespace platform
