#pragma once
// What a property list may hold before it is handed to libplist, which recurses once per level
// of nesting and copies a shared binary object at every reference to it: a crafted list could
// exhaust the stack or expand a few kilobytes into gigabytes. The limits are far above anything
// a real Info.plist, launchd job or strings table holds.
#include <cstddef>
#include <string_view>

namespace platform {

// Arrays and dictionaries nested in one another, the outermost counting 1.
inline constexpr std::size_t propertyListMaxDepth = 64;
// Values of the parsed result (dictionary keys included), a binary object counted each time a
// reference reaches it.
inline constexpr std::size_t propertyListMaxNodes = 100'000;

// Whether `bytes` stays within both limits, judged without building the list: for the binary
// form a walk of its object table, for the XML form a scan of its <array> and <dict> nesting.
// Binary bytes whose tables do not hold together are refused as well.
bool withinPropertyListLimits(std::string_view bytes);

} // namespace platform
