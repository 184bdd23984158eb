#pragma once
// How the page writes file names and folder paths: raw path bytes shown as text on one line,
// and the home folder abbreviated to "~".
#include <QString>
#include <string>

namespace DisplayPath {

// The bytes as text: invalid UTF-8 and control characters (a newline in a name) show as "�",
// so every name stays on one line and never reads as something it is not.
QString text(const std::string& bytes);
// The last component of a path ("/" for the root folder itself).
std::string name(const std::string& path);
// The folder holding `path`.
std::string folder(const std::string& path);
// `path` with a leading home folder written "~" ("~/Downloads"); only a whole leading home
// folder is replaced, never a longer name that merely starts like it ("/home/al" in
// "/home/alice") nor text further along the path.
QString abbreviated(const std::string& path, const std::string& home);

} // namespace DisplayPath
