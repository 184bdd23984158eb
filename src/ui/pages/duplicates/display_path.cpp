#include "ui/pages/duplicates/display_path.h"

namespace DisplayPath {

QString text(const std::string& bytes) {
    QString out = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    for (QChar& c : out)
        if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
    return out;
}

std::string name(const std::string& path) {
    if (path == "/") return path;
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

QString abbreviated(const std::string& path, const std::string& home) {
    const bool underHome = home.size() > 1 && path.compare(0, home.size(), home) == 0 &&
                           (path.size() == home.size() || path[home.size()] == '/');
    if (!underHome) return text(path);
    return QStringLiteral("~") + text(path.substr(home.size()));
}

} // namespace DisplayPath
