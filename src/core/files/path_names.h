#pragma once
// File-name pieces with the usual desktop rules: an extension follows the last dot of the last
// path component, and a dot that starts or ends the name does not introduce one (".profile",
// "notes." have none).
#include <string>
#include <string_view>

namespace PathNames {
std::string_view lastComponent(std::string_view path);
// The folder holding the last component: "/" for one at the top, "." for a bare name.
std::string_view folder(std::string_view path);
std::string_view extension(std::string_view name);
std::string_view withoutExtension(std::string_view name);
}
