#pragma once
// The two halves of withinPropertyListLimits, one per form of list.
#include <string_view>

#include "platform/property_list_limits.h"

namespace platform {

// A "bplist00" list (the magic already seen).
bool binaryPropertyListWithinLimits(std::string_view bytes, const PropertyListLimits& limits);
// Anything else, which libplist reads as XML.
bool xmlPropertyListWithinLimits(std::string_view text, const PropertyListLimits& limits);

} // namespace platform
