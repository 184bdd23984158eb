#pragma once
// Paths as the page shows them: the user's home folder written "~".
#include <QString>
#include <string>

namespace UninstallerPage::HomePath {
// `path` with every occurrence of the home folder's path (as a whole path, not the start of a
// longer name) written "~". Unchanged when the home is unknown or is the root folder.
QString abbreviated(const std::string& path, const std::string& home);
}
