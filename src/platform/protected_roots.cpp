/*
 * Builds the platform's extra protected roots once, on first call, and returns that same list by
 * reference.
 */
#include "platform/protected_roots.h"

namespace platform {

const std::vector<std::string>& extraProtectedRoots() {
    static const std::vector<std::string> roots = {"/boot", "/dev", "/etc",  "/lib", "/lib32",
                                                   "/lib64", "/proc", "/run", "/sys", "/var/lib"};
    return roots;
}

} // namespace platform
