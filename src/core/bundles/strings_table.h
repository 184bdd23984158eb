#pragma once
// A bundle's localized strings table (InfoPlist.strings): a dictionary property list, XML or
// binary, or the classic text form `"key" = "value";` in UTF-8 or in UTF-16 with a byte-order mark.
#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "platform/property_list.h"

class StringsTable {
public:
    // Tables larger than this are not read.
    static constexpr std::size_t maxBytes = 1024 * 1024;

    // Nothing when the bytes do not parse.
    static std::optional<StringsTable> parse(const std::string& bytes);

    std::optional<std::string> string(const std::string& key) const;

private:
    std::optional<platform::PropertyList> list_;
    std::map<std::string, std::string> entries_;
};
