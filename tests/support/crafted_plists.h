#pragma once
// Property lists built byte by byte, so that tests can make hostile ones (deep nesting, shared
// references that multiply) that no writer library would produce, without storing them.
#include <cstdint>
#include <string>
#include <vector>

// One object of a binary list: an ASCII string, a UTF-16 string (`text` holds its big-endian
// bytes), data, an array of references, or a dictionary of key references and value references
// (as many of each).
struct BinaryObject {
    enum class Kind { string, utf16, data, array, dictionary } kind = Kind::string;
    std::string text;
    std::vector<std::uint32_t> keys;
    std::vector<std::uint32_t> references;   // an array's elements, a dictionary's values

    static BinaryObject string(std::string text) { return {Kind::string, std::move(text), {}, {}}; }
    static BinaryObject utf16(std::string bigEndianUnits) { return {Kind::utf16, std::move(bigEndianUnits), {}, {}}; }
    static BinaryObject data(std::string bytes) { return {Kind::data, std::move(bytes), {}, {}}; }
    static BinaryObject array(std::vector<std::uint32_t> elements) { return {Kind::array, {}, {}, std::move(elements)}; }
    static BinaryObject dictionary(std::vector<std::uint32_t> keys, std::vector<std::uint32_t> values) {
        return {Kind::dictionary, {}, std::move(keys), std::move(values)};
    }
};

// A "bplist00" list of `objects`, the first being the root; references and offsets 4 bytes wide.
inline std::string binaryPropertyList(const std::vector<BinaryObject>& objects) {
    constexpr unsigned width = 4;
    std::string out = "bplist00";
    auto put = [&](std::uint64_t value, unsigned bytes) {
        for (unsigned i = bytes; i-- > 0;) out += char(value >> (8 * i) & 0xFF);
    };
    auto marker = [&](unsigned kind, std::size_t count) {
        if (count < 15) { out += char(kind << 4 | count); return; }
        out += char(kind << 4 | 0xF);
        out += char(0x12);   // a 4-byte integer holds the count
        put(count, 4);
    };
    std::vector<std::uint64_t> offsets;
    for (const BinaryObject& object : objects) {
        offsets.push_back(out.size());
        switch (object.kind) {
        case BinaryObject::Kind::string:
            marker(0x5, object.text.size());
            out += object.text;
            break;
        case BinaryObject::Kind::utf16:
            marker(0x6, object.text.size() / 2);
            out += object.text;
            break;
        case BinaryObject::Kind::data:
            marker(0x4, object.text.size());
            out += object.text;
            break;
        case BinaryObject::Kind::array:
            marker(0xA, object.references.size());
            for (auto r : object.references) put(r, width);
            break;
        case BinaryObject::Kind::dictionary:
            marker(0xD, object.references.size());
            for (auto k : object.keys) put(k, width);
            for (auto r : object.references) put(r, width);
            break;
        }
    }
    const std::uint64_t table = out.size();
    for (auto offset : offsets) put(offset, width);
    out += std::string(6, '\0');
    out += char(width);
    out += char(width);
    put(objects.size(), 8);
    put(0, 8);
    put(table, 8);
    return out;
}

// The start of a list whose root is the dictionary {"Label": label, "Payload": object 4}: the
// payload is appended next.
inline std::vector<BinaryObject> labelledRoot(const std::string& label) {
    return {BinaryObject::dictionary({1, 2}, {3, 4}), BinaryObject::string("Label"), BinaryObject::string("Payload"),
            BinaryObject::string(label)};
}

// `depth` arrays, each holding the next; the innermost is empty. Appended to `objects`, the first
// of them at index `objects.size()`.
inline void appendNestedArrays(std::vector<BinaryObject>& objects, std::size_t depth) {
    const auto first = static_cast<std::uint32_t>(objects.size());
    for (std::size_t i = 0; i + 1 < depth; ++i) objects.push_back(BinaryObject::array({first + std::uint32_t(i) + 1}));
    objects.push_back(BinaryObject::array({}));
}

// `levels` arrays, each holding `fanOut` references to the next, the last holding a string: the
// parsed result would hold fanOut^levels values.
inline void appendReferenceBomb(std::vector<BinaryObject>& objects, std::size_t levels, std::size_t fanOut) {
    const auto first = static_cast<std::uint32_t>(objects.size());
    for (std::size_t i = 0; i < levels; ++i)
        objects.push_back(BinaryObject::array(std::vector<std::uint32_t>(fanOut, first + std::uint32_t(i) + 1)));
    objects.push_back(BinaryObject::string("x"));
}

// `copies` references to one `object` appended after it: the parsed result would hold the
// object `copies` times. Appended to `objects`, the object at index `objects.size()`.
inline void appendSharedObject(std::vector<BinaryObject>& objects, BinaryObject object, std::size_t copies) {
    const auto first = static_cast<std::uint32_t>(objects.size());
    objects.push_back(BinaryObject::array(std::vector<std::uint32_t>(copies, first + 1)));
    objects.push_back(std::move(object));
}

inline constexpr const char* xmlListHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";

// An XML dictionary root {"Label": label, "Payload": `depth` nested arrays}, after `head` (the
// prologue and the opening <plist> tag).
inline std::string xmlNestedArrays(const std::string& label, std::size_t depth, const std::string& head = xmlListHead) {
    std::string out = head + "<dict><key>Label</key><string>" + label + "</string><key>Payload</key>";
    out.reserve(out.size() + depth * 15 + 32);
    for (std::size_t i = 0; i < depth; ++i) out += "<array>";
    for (std::size_t i = 0; i < depth; ++i) out += "</array>";
    return out + "</dict></plist>\n";
}

// An XML dictionary root {"Label": label, "Payload": payload}, `payload` being XML of one value.
inline std::string xmlLabelled(const std::string& label, const std::string& payload) {
    return std::string(xmlListHead) + "<dict><key>Label</key><string>" + label + "</string><key>Payload</key>" +
           payload + "</dict></plist>\n";
}

// An XML dictionary with each of `keys`, in order, for an empty string.
inline std::string xmlDictionaryOf(const std::vector<std::string>& keys) {
    std::string out = "<dict>";
    for (const std::string& key : keys) out += "<key>" + key + "</key><string/>";
    return out + "</dict>";
}

// `count` distinct keys on which libplist's dictionary hash (djb2, h * 33 + c) agrees: each is
// `blocks` two-letter blocks, "Ez" or "FY" as the bits of its index, blocks that move the hash
// alike ('E' * 33 + 'z' == 'F' * 33 + 'Y').
inline std::vector<std::string> collidingKeys(std::size_t count, std::size_t blocks) {
    std::vector<std::string> keys;
    keys.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string key;
        for (std::size_t b = blocks; b-- > 0;) key += (i >> b & 1) ? "FY" : "Ez";
        keys.push_back(std::move(key));
    }
    return keys;
}
