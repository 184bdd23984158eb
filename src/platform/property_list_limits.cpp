#include "platform/property_list_limits.h"

#include "platform/property_list_scans.h"

namespace platform {

bool withinPropertyListLimits(std::string_view bytes) {
    // libplist's own choice of parser.
    if (bytes.starts_with("bplist00")) return binaryPropertyListWithinLimits(bytes);
    return xmlPropertyListWithinLimits(bytes);
}

} // namespace platform
