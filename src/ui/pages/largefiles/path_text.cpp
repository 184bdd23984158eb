/*
 * Turns a path into the two texts the page shows: its last component, and the folder holding it
 * with the home folder abbreviated. Both drop trailing slashes first and pass through
 * Fmt::readable.
 */
#include "ui/pages/largefiles/path_text.h"

#include "core/files/display_path.h"

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For example, "/a" gives "/", "a/b" gives "a", and "a" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

QString readable(const std::string& bytes) { return QString::fromStdString(Fmt::readable(bytes)); }

} // namespace

QString PathText::name(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    // A path without a slash, or the root itself, is its own name.
    if (slash == std::string::npos || trimmed == "/") return readable(trimmed);
    return readable(trimmed.substr(slash + 1));
}

QString PathText::folder(const std::string& path, const std::string& home) {
    return readable(Fmt::homeAbbreviated(parentOf(withoutTrailingSlashes(path)), home));
}
