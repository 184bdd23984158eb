/*
 * Wraps a libplist tree. readFile opens the path with O_PATH and passes the descriptor to
 * readOpen, which reads at most maxBytes through readRegularFile. parse then checks the size and
 * withinPropertyListLimits before libplist sees any byte. The root sits in a shared_ptr<void>
 * whose deleter calls plist_free, so copies share one tree, freed once with the last copy. Each
 * accessor goes through entry, which looks a key up in a dictionary root and filters it by node
 * type.
 */
#include "platform/property_list.h"

#include <fcntl.h>
#include <plist/plist.h>

#include <cstdlib>

#include "platform/descriptor.h"
#include "platform/file_io.h"
#include "platform/property_list_limits.h"

namespace platform {

void PropertyList::Free::operator()(void* node) const {
    if (node) plist_free(static_cast<plist_t>(node));
}

std::optional<PropertyList> PropertyList::readFile(const std::string& path, std::size_t maxBytes) {
    // O_PATH names the file without opening it for reading; without O_NOFOLLOW, links are
    // followed.
    Descriptor fd(::open(path.c_str(), O_PATH | O_CLOEXEC));
    if (!fd.valid()) return std::nullopt;
    return readOpen(fd.get(), maxBytes);
}

std::optional<PropertyList> PropertyList::readOpen(int file, std::size_t maxBytes) {
    auto bytes = readRegularFile(file, maxBytes);
    return bytes ? parse(*bytes) : std::nullopt;
}

std::optional<PropertyList> PropertyList::parse(const std::string& bytes) {
    // plist_from_memory takes a 32-bit length, so larger inputs are refused here; the limits are
    // checked before libplist parses anything.
    if (bytes.empty() || bytes.size() > UINT32_MAX || !withinPropertyListLimits(bytes)) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), uint32_t(bytes.size()), &root);
    // The parser's return code is not looked at; a null root is taken as failure.
    if (!root) return std::nullopt;
    return PropertyList(root);
}

bool PropertyList::isDictionary() const {
    return root_ && plist_get_node_type(static_cast<plist_t>(root_.get())) == PLIST_DICT;
}

// type -1 accepts any node type. The returned node belongs to the root's tree and lives only as
// long as it does.
void* PropertyList::entry(const std::string& key, int type) const {
    if (!isDictionary()) return nullptr;
    plist_t node = plist_dict_get_item(static_cast<plist_t>(root_.get()), key.c_str());
    if (!node || (type >= 0 && plist_get_node_type(node) != plist_type(type))) return nullptr;
    return node;
}

bool PropertyList::has(const std::string& key) const { return entry(key, -1) != nullptr; }

std::optional<std::string> PropertyList::string(const std::string& key) const {
    auto node = static_cast<plist_t>(entry(key, PLIST_STRING));
    if (!node) return std::nullopt;
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    // A null text pointer yields an empty string; the explicit length keeps every byte of the
    // value.
    return text ? std::string(text, length) : std::string();
}

std::optional<bool> PropertyList::boolean(const std::string& key) const {
    auto node = static_cast<plist_t>(entry(key, PLIST_BOOLEAN));
    if (!node) return std::nullopt;
    uint8_t value = 0;
    plist_get_bool_val(node, &value);
    return value != 0;
}

std::optional<std::int64_t> PropertyList::integer(const std::string& key) const {
    // Only unsigned-integer nodes match. The 64-bit value is reinterpreted in two's complement, so
    // 0xFFFFFFFFFFFFFFFF gives -1.
    auto node = static_cast<plist_t>(entry(key, PLIST_UINT));
    if (!node) return std::nullopt;
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return std::int64_t(value);
}

std::optional<std::vector<std::string>> PropertyList::stringArray(const std::string& key) const {
    auto node = static_cast<plist_t>(entry(key, PLIST_ARRAY));
    if (!node) return std::nullopt;
    std::vector<std::string> out;
    // The iterator steps from one element to the next; plist_array_get_item(i) would walk from
    // the first element every time.
    plist_array_iter iter = nullptr;
    plist_array_new_iter(node, &iter);
    // With no iterator there is nothing to walk, so the entry counts as absent.
    if (!iter) return std::nullopt;
    plist_t item = nullptr;
    for (plist_array_next_item(node, iter, &item); item; plist_array_next_item(node, iter, &item)) {
        if (plist_get_node_type(item) != PLIST_STRING) continue;
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(item, &length);
        out.emplace_back(text ? std::string(text, length) : std::string());
    }
    free(iter);
    return out;
}

std::optional<std::size_t> PropertyList::arraySize(const std::string& key) const {
    auto node = static_cast<plist_t>(entry(key, PLIST_ARRAY));
    if (!node) return std::nullopt;
    // This counts every element, including those of other types that stringArray skips.
    return plist_array_get_size(node);
}

} // namespace platform
