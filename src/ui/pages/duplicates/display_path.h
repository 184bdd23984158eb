#pragma once
// How the page splits paths for its rows: the file's name and the folder that holds it, the latter
// with the home folder written "~" (see Fmt::readable and Fmt::homeAbbreviated).
#include <QString>
#include <string>

namespace DisplayPath {

// The last component of a path ("/" for the root folder itself).
std::string name(const std::string& path);
// The folder holding `path`.
std::string folder(const std::string& path);
// `path` as shown, with a leading home folder written "~" ("~/Downloads").
QString abbreviated(const std::string& path, const std::string& home);

} // namespace DisplayPath
