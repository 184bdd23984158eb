#pragma once
// Path-string operations on text only (the file system is not consulted).
#include <string>
#include <string_view>

namespace PathText {
// The part after the last "/", trailing slashes ignored; "/" for the root.
std::string lastComponent(std::string_view path);
// A file name without its last extension ("Foo.app" gives "Foo"; ".hidden" stays).
std::string withoutExtension(std::string_view name);
}
