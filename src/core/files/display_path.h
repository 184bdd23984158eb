#pragma once
// How paths and file names are written for the user: pieces of a path, the home folder as "~",
// each shown by Text::oneLine.
#include <string>
#include <string_view>

namespace Fmt {
// The name of the file or folder at `path`, its last component ("/" for the root folder; trailing
// slashes ignored), as shown.
std::string shownName(std::string_view path);
// The folder holding `path`, with a leading home folder written "~" (see homeAbbreviated), as shown.
std::string shownFolder(std::string_view path, std::string_view home);
// `path` itself as shown, with a leading home folder written "~" when `home` is given.
std::string shownPath(std::string_view path, std::string_view home = {});
// `path` with a leading home folder written "~" ("~/Downloads"). Only a whole leading home folder is
// replaced: never a longer name that merely starts like it ("/home/al" in "/home/alice"), nor the
// same letters further along the path, which would name a folder outside the home. Unchanged when
// the home is empty, relative or the root folder.
std::string homeAbbreviated(std::string_view path, std::string_view home);
}
