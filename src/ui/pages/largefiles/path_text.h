#pragma once
// How the page writes paths: names as raw bytes made readable on one line, the folder of a file
// with the home folder shortened to "~".
#include <QString>
#include <string>

namespace PathText {
// The bytes as text: invalid UTF-8 and control characters (a newline in a name) show as U+FFFD,
// so every name stays on one line and nothing in it is taken for layout.
QString readable(const std::string& bytes);
// The last path component ("/" for the root folder).
QString name(const std::string& path);
// The folder that holds `path`, starting with "~" when it lies in `home`.
QString folder(const std::string& path, const std::string& home);
}
