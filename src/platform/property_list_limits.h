#pragma once
// What a property list may hold before it is handed to libplist, which recurses once per level
// of nesting (when it frees a list too) and copies a shared binary object at every reference to
// it: a crafted list could exhaust the stack or expand a few kilobytes into gigabytes. The limits
// are far above anything a real Info.plist, launchd job or strings table holds.
#include <cstddef>
#include <string_view>

namespace platform {

// Arrays and dictionaries holding one another, the outermost counting 1. An XML element written
// empty ("<array/>") holds nothing and adds no level.
inline constexpr std::size_t propertyListMaxDepth = 64;
// Values of the parsed result (dictionary keys included), a binary object counted each time a
// reference reaches it.
inline constexpr std::size_t propertyListMaxNodes = 100'000;
// Bytes held by the result's strings, keys and data, counted the same way.
inline constexpr std::size_t propertyListMaxBytes = 16 * 1024 * 1024;

struct PropertyListLimits {
    std::size_t maxDepth = propertyListMaxDepth;
    std::size_t maxNodes = propertyListMaxNodes;
    std::size_t maxBytes = propertyListMaxBytes;
};

// Whether `bytes` stays within the limits, judged without building the list: for the binary form
// a walk of its object table, for the XML form a scan that reads the text as libplist does.
// Bytes that libplist would read in another way than the scan, or could not read, are refused.
// Other limits than the default ones serve the fuzz targets, whose short inputs reach them.
bool withinPropertyListLimits(std::string_view bytes, const PropertyListLimits& limits = {});

} // namespace platform
