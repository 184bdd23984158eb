#pragma once
// What a property list may hold before it is handed to libplist, which recurses once per level
// of nesting (when it frees a list too), copies a shared binary object at every reference to it,
// and reads some XML in time that grows faster than the text: a crafted list could exhaust the
// stack, expand a few kilobytes into gigabytes or keep a core busy for minutes. The limits are far
// above anything a real Info.plist, launchd job or strings table holds.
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

// libplist 2.2 replaces each entity reference ("&amp;") of an XML string or key by moving the rest
// of its text down (xplist.c, unescape_entities). Counted for each string and key as its entity
// references times its bytes, summed over the list.
inline constexpr std::size_t propertyListMaxEntityBytesMoved = 64 * 1024 * 1024;
// libplist 2.2 looks up each key of an XML dictionary among the keys already in it before adding
// it (plist.c, plist_dict_set_item): one by one up to 250 keys, then along one chain of a table of
// 4096 buckets, which keys built to share a hash make as long as the dictionary; a repeated key
// costs two more walks of the dictionary. Counted for each key as the keys before it in its
// dictionary, summed over the list. Binary dictionaries are built without looking keys up.
inline constexpr std::size_t propertyListMaxKeyComparisons = 256 * 1024;
// The bytes of those comparisons: for each key, the keys before it times its bytes, summed.
inline constexpr std::size_t propertyListMaxKeyBytesCompared = 64 * 1024 * 1024;

struct PropertyListLimits {
    std::size_t maxDepth = propertyListMaxDepth;
    std::size_t maxNodes = propertyListMaxNodes;
    std::size_t maxBytes = propertyListMaxBytes;
    std::size_t maxEntityBytesMoved = propertyListMaxEntityBytesMoved;
    std::size_t maxKeyComparisons = propertyListMaxKeyComparisons;
    std::size_t maxKeyBytesCompared = propertyListMaxKeyBytesCompared;
};

// Whether `bytes` stays within the limits, judged without building the list: for the binary form
// a walk of its object table, for the XML form a scan that reads the text as libplist does.
// Bytes that libplist would read in another way than the scan, or could not read, are refused.
// Other limits than the default ones serve the fuzz targets, whose short inputs reach them.
bool withinPropertyListLimits(std::string_view bytes, const PropertyListLimits& limits = {});

} // namespace platform
