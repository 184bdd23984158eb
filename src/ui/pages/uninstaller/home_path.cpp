#include "ui/pages/uninstaller/home_path.h"

namespace UninstallerPage::HomePath {

QString abbreviated(const std::string& path, const std::string& home) {
    std::string prefix = home;
    while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
    // A root home would turn every slash into "~"; a relative one is no location at all.
    if (prefix.empty() || prefix == "/" || prefix.front() != '/') return QString::fromStdString(path);

    std::string out;
    std::size_t from = 0;
    for (std::size_t at = path.find(prefix); at != std::string::npos; at = path.find(prefix, at + 1)) {
        const std::size_t end = at + prefix.size();
        // "/home/ann" inside "/home/anna/..." is another folder, not the home.
        if (end < path.size() && path[end] != '/') continue;
        out.append(path, from, at - from);
        out += '~';
        from = end;
        at = end - 1;
    }
    out.append(path, from, std::string::npos);
    return QString::fromStdString(out);
}

} // namespace UninstallerPage::HomePath
