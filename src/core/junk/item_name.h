#pragma once
// The last component of a path, as shown in lists and error lines.
#include <string>

namespace junk {
// "/a/b" and "/a/b/" give "b"; "/" gives "/".
std::string lastComponent(const std::string& path);
}
