/*
 * Splits paths at their last '/' with plain string search and no filesystem access; only
 * abbreviated goes through Fmt.
 */
#include "ui/pages/duplicates/display_path.h"

#include "core/files/display_path.h"

namespace DisplayPath {

std::string name(const std::string& path) {
    if (path == "/") return path;
    const auto slash = path.find_last_of('/');
    // Without a slash the whole path is the name; a trailing slash, as in "/a/b/", gives an empty
    // name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    // A slash only at index 0 gives "/", so "/etc" lies in "/"; no slash at all gives an empty
    // folder.
    return slash == 0 ? "/" : path.substr(0, slash);
}

QString abbreviated(const std::string& path, const std::string& home) {
    return QString::fromStdString(Fmt::readable(Fmt::homeAbbreviated(path, home)));
}

} // namespace DisplayPath
