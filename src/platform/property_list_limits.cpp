/*
 * Picks the scan by the leading magic: "bplist00" gets the binary object walk, and everything else
 * gets the XML scan.
 */
#include "platform/property_list_limits.h"

#include "platform/property_list_scans.h"

namespace platform {

bool withinPropertyListLimits(std::string_view bytes, const PropertyListLimits& limits) {
    // libplist's own choice of parser.
    if (bytes.starts_with("bplist00")) return binaryPropertyListWithinLimits(bytes, limits);
    return xmlPropertyListWithinLimits(bytes, limits);
}

} // namespace platform
