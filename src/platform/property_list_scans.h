#pragma once
// The two halves of withinPropertyListLimits, one per form of list.
#include <string_view>

namespace platform {

// A "bplist00" list (the magic already seen).
bool binaryPropertyListWithinLimits(std::string_view bytes);
// Anything else, which libplist reads as XML.
bool xmlPropertyListWithinLimits(std::string_view text);

} // namespace platform
