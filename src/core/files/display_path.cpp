/*
 * Builds the text shown for a path: its last component, its holding folder or the whole path, with
 * a leading home folder written "~" first, then Text::oneLine with no length limit, so nothing is
 * cut.
 */
#include "core/files/display_path.h"

#include "core/files/display_name.h"
#include "core/files/path_names.h"

namespace Fmt {

std::string shownName(std::string_view path) { return Text::oneLine(PathNames::lastComponent(path)); }

std::string shownFolder(std::string_view path, std::string_view home) {
    return Text::oneLine(homeAbbreviated(PathNames::folder(path), home));
}

std::string shownPath(std::string_view path, std::string_view home) { return Text::oneLine(homeAbbreviated(path, home)); }

std::string homeAbbreviated(std::string_view path, std::string_view home) {
    while (home.size() > 1 && home.back() == '/') home.remove_suffix(1);
    if (home.empty() || home == "/" || home.front() != '/') return std::string(path);
    // A home of "/home/al" against "/home/alice" stops here, because the next character is "i",
    // not "/".
    if (!path.starts_with(home) || (path.size() > home.size() && path[home.size()] != '/')) return std::string(path);
    return "~" + std::string(path.substr(home.size()));
}

} // namespace Fmt
