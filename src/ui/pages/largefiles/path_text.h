#pragma once
// How the page writes paths: names on one line, the folder of a file with the home folder as "~"
// (see Fmt::readable and Fmt::homeAbbreviated).
#include <QString>
#include <string>

namespace PathText {
// The last path component ("/" for the root folder).
QString name(const std::string& path);
// The folder that holds `path`, starting with "~" when it lies in `home`.
QString folder(const std::string& path, const std::string& home);
}
