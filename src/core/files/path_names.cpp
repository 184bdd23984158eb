/*
 * Returns string_view slices of the argument (or a literal), so each result lives only as long as
 * the text it was cut from.
 */
#include "core/files/path_names.h"

namespace PathNames {

namespace {
// Position of the dot that starts the extension, or npos.
std::size_t extensionDot(std::string_view name) {
    // Because rfind takes the last dot, "a.tar.gz" yields "gz".
    std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::string_view::npos;
    return dot;
}
}

std::string_view lastComponent(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    std::size_t slash = path.rfind('/');
    // A lone "/" stays itself, and a bare name without a slash is returned whole.
    if (slash == std::string_view::npos || path.size() == 1) return path;
    return path.substr(slash + 1);
}

std::string_view folder(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    // Trailing slashes are trimmed first, so "/a/b/" gives "/a" and "/a" gives "/".
    return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string_view extension(std::string_view name) {
    std::size_t dot = extensionDot(name);
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string_view withoutExtension(std::string_view name) {
    std::size_t dot = extensionDot(name);
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

} // namespace PathNames
