/*
 * Splits file names out of path strings without touching the file system.
 */
#include "core/sampling/path_text.h"

namespace PathText {

std::string lastComponent(std::string_view path) {
    if (path.empty()) return {};
    // For "/a/b/", end points at "b", giving "b"; a path of slashes only gives "/".
    std::size_t end = path.find_last_not_of('/');
    if (end == std::string_view::npos) return "/";
    path = path.substr(0, end + 1);
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string withoutExtension(std::string_view name) {
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::string(name);
    return std::string(name.substr(0, dot));
}

} // namespace PathText
