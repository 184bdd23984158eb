#pragma once
// How paths and file names are written for the user: as text on one line, the home folder as "~".
#include <string>
#include <string_view>

namespace Fmt {
// The bytes of a name or a path as UTF-8 text on one line: each invalid UTF-8 sequence and each
// control character (a newline or a tab in a file name) shows as U+FFFD, so nothing in a name is
// taken for layout and an odd name never reads as another one.
std::string readable(std::string_view bytes);
// `path` with a leading home folder written "~" ("~/Downloads"). Only a whole leading home folder is
// replaced: never a longer name that merely starts like it ("/home/al" in "/home/alice"), nor the
// same letters further along the path, which would name a folder outside the home. Unchanged when
// the home is empty, relative or the root folder.
std::string homeAbbreviated(std::string_view path, std::string_view home);
}
