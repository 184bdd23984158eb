#pragma once
// Property lists (XML or binary) read through libplist. Only regular files up to a size cap are
// opened and read; anything malformed, or nested, expanding or costly beyond the limits of
// property_list_limits.h, gives no list rather than an error.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class PropertyList {
public:
    static constexpr std::size_t defaultMaxBytes = 8 * 1024 * 1024;

    // The list in the file at `path`; nothing when the path is not a regular file (links are
    // followed; nothing else is opened), is larger than `maxBytes`, cannot be read, does not parse
    // or exceeds the limits.
    static std::optional<PropertyList> readFile(const std::string& path,
                                                std::size_t maxBytes = defaultMaxBytes);
    // The same for the file that the open descriptor `file` (with O_PATH or not) stands for.
    static std::optional<PropertyList> readOpen(int file, std::size_t maxBytes = defaultMaxBytes);
    static std::optional<PropertyList> parse(const std::string& bytes);

    bool isDictionary() const;
    bool has(const std::string& key) const;
    // Values of a top-level dictionary entry, when the entry exists with that type.
    std::optional<std::string> string(const std::string& key) const;
    std::optional<bool> boolean(const std::string& key) const;
    std::optional<std::int64_t> integer(const std::string& key) const;
    // An array entry's string elements, in order; elements of other types are skipped.
    std::optional<std::vector<std::string>> stringArray(const std::string& key) const;
    // The element count of an array entry, when the entry is an array.
    std::optional<std::size_t> arraySize(const std::string& key) const;

private:
    struct Free { void operator()(void* node) const; };
    explicit PropertyList(void* root) : root_(root, Free{}) {}
    void* entry(const std::string& key, int type) const;
    std::shared_ptr<void> root_;
};

} // namespace platform
