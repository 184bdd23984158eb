/*
 * Gives the last component after trailing slashes: "/a/b//" trims to "/a/b", the last slash is at
 * 2, giving "b".
 */
#include "core/junk/item_name.h"

namespace junk {

std::string lastComponent(const std::string& path) {
    std::size_t end = path.size();
    while (end > 1 && path[end - 1] == '/') --end;
    if (end == 1 && path[0] == '/') return "/";
    std::size_t slash = path.rfind('/', end - 1);
    std::size_t begin = slash == std::string::npos ? 0 : slash + 1;
    return path.substr(begin, end - begin);
}

} // namespace junk
