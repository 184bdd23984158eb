#include "platform/property_list_limits.h"

#include <cstdint>
#include <vector>

namespace platform {

namespace {

constexpr std::string_view binaryMagic = "bplist00";
constexpr std::size_t binaryTrailerBytes = 32;

// Binary layout: "bplist00", the objects, a table of object offsets, then a 32-byte trailer
// (offset width, reference width, object count, root object, table offset). A container object
// is a marker byte (high nibble 0xA array, 0xC set, 0xD dictionary; low nibble its count, 0xF
// when an integer object with the count follows), then its references (a dictionary's keys,
// then its values).
class BinaryObjects {
public:
    explicit BinaryObjects(std::string_view bytes)
        : data_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(bytes.size() - binaryTrailerBytes) {}

    bool withinLimits() {
        const unsigned char* trailer = data_ + end_;
        offsetWidth_ = trailer[6];
        referenceWidth_ = trailer[7];
        objects_ = number(trailer + 8, 8);
        const std::uint64_t root = number(trailer + 16, 8);
        table_ = number(trailer + 24, 8);
        if (offsetWidth_ < 1 || offsetWidth_ > 8 || referenceWidth_ < 1 || referenceWidth_ > 8) return false;
        if (table_ < binaryMagic.size() || table_ > end_ || objects_ > (end_ - table_) / offsetWidth_) return false;
        if (root >= objects_) return false;

        // Depth first with an explicit stack: every reference is one node of the result, counted
        // before it is followed, so the stack never holds more than the node limit.
        struct Pending { std::uint64_t object; std::size_t depth; };
        std::vector<Pending> pending{{root, 1}};
        std::size_t nodes = 1;
        while (!pending.empty()) {
            const Pending next = pending.back();
            pending.pop_back();
            const std::uint64_t at = number(data_ + table_ + next.object * offsetWidth_, offsetWidth_);
            if (at < binaryMagic.size() || at >= end_) return false;
            const unsigned kind = data_[at] >> 4;
            if (kind != 0xA && kind != 0xC && kind != 0xD) continue;
            if (next.depth > propertyListMaxDepth) return false;

            std::uint64_t position = at + 1;
            std::uint64_t count = data_[at] & 0xF;
            if (count == 0xF && !readCount(position, count)) return false;
            const std::uint64_t references = kind == 0xD ? count * 2 : count;   // count is at most 0xF or the node limit
            if (references > propertyListMaxNodes - nodes) return false;
            if (references > (end_ - position) / referenceWidth_) return false;
            nodes += references;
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

    // The integer object that holds a large count: marker 0x1n, then 2^n bytes (at most 8).
    bool readCount(std::uint64_t& position, std::uint64_t& count) const {
        if (position >= end_ || data_[position] >> 4 != 0x1) return false;
        const unsigned width = 1u << (data_[position] & 0xF);
        if (width > 8 || width > end_ - position - 1) return false;
        count = number(data_ + position + 1, width);
        position += 1 + width;
        return count <= propertyListMaxNodes;
    }

    const unsigned char* data_;
    const std::uint64_t end_;   // where the trailer starts
    unsigned offsetWidth_ = 0, referenceWidth_ = 0;
    std::uint64_t objects_ = 0, table_ = 0;
};

// The nesting of <array> and <dict> elements in XML text. Comments, CDATA sections, processing
// instructions and declarations are skipped up to their first possible end, so that nothing
// the parser reads as an element is missed; an <array> or <dict> tag with anything beyond its
// name (attributes, stray quotes) is refused rather than guessed at.
class XmlNesting {
public:
    explicit XmlNesting(std::string_view text) : text_(text) {}

    bool withinLimits() {
        for (std::size_t at = text_.find('<'); at != std::string_view::npos; at = text_.find('<', at)) {
            const std::string_view rest = text_.substr(at);
            if (rest.starts_with("<!--")) at = skipPast(at, "-->");
            else if (rest.starts_with("<![CDATA[")) at = skipPast(at, "]]>");
            else if (rest.starts_with("<?")) at = skipPast(at, "?>");
            else if (rest.starts_with("<!")) at = skipPast(at, ">");
            else if (!element(at)) return false;
        }
        return true;
    }

private:
    std::size_t skipPast(std::size_t at, std::string_view end) const {
        const std::size_t found = text_.find(end, at);
        return found == std::string_view::npos ? text_.size() : found + end.size();
    }

    // One tag starting at `at`; moves `at` past it.
    bool element(std::size_t& at) {
        const std::size_t close = text_.find('>', at);
        const std::size_t stop = close == std::string_view::npos ? text_.size() : close;
        std::string_view tag = text_.substr(at + 1, stop - at - 1);
        at = close == std::string_view::npos ? text_.size() : close + 1;

        const bool closing = tag.starts_with('/');
        if (closing) tag.remove_prefix(1);
        const std::size_t nameEnd = tag.find_first_of(" \t\r\n/");
        const std::string_view name = tag.substr(0, nameEnd);
        if (name != "array" && name != "dict") return true;
        const char kind = name[0];
        std::string_view after = nameEnd == std::string_view::npos ? std::string_view() : tag.substr(nameEnd);
        while (!after.empty() && std::string_view(" \t\r\n").find(after.front()) != std::string_view::npos)
            after.remove_prefix(1);

        if (closing) {
            if (!after.empty() || open_.empty() || open_.back() != kind) return false;
            open_.pop_back();
            return true;
        }
        if (after == "/") return true;   // <array/>: empty, nests nothing
        if (!after.empty()) return false;
        open_.push_back(kind);
        return open_.size() <= propertyListMaxDepth;
    }

    std::string_view text_;
    std::vector<char> open_;   // kinds ('a', 'd') of the elements open around the current place
};

} // namespace

bool withinPropertyListLimits(std::string_view bytes) {
    if (bytes.starts_with(binaryMagic)) {
        if (bytes.size() < binaryMagic.size() + binaryTrailerBytes) return false;
        return BinaryObjects(bytes).withinLimits();
    }
    return XmlNesting(bytes).withinLimits();
}

} // namespace platform
