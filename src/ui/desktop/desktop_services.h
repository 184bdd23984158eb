#pragma once
// The desktop's own services: revealing a file in the file manager, opening links, file icons.
#include <QIcon>
#include <QString>
#include <string>
#include <vector>

namespace Desktop {

// Shows the item selected in the file manager (org.freedesktop.FileManager1), else opens its
// parent folder. `path` is the item's path as raw bytes.
void reveal(const std::string& path);
// Shows all the items selected in the file manager at once, else opens the first one's parent folder.
void reveal(const std::vector<std::string>& paths);
// Hands a link to the desktop; a link nothing can open (such as a macOS settings pane) does nothing.
void openUrl(const QString& url);
// The icon the desktop shows for a file or folder.
QIcon fileIcon(const std::string& path);

} // namespace Desktop
