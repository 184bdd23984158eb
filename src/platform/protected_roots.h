#pragma once
// System folders of this platform that the program never touches, beyond those every platform shares.
#include <string>
#include <vector>

namespace platform {
// "/boot", "/dev", "/etc", "/lib", "/lib32", "/lib64", "/proc", "/run", "/sys", "/var/lib".
const std::vector<std::string>& extraProtectedRoots();
}
