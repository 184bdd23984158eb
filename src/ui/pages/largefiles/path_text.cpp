#include "ui/pages/largefiles/path_text.h"

#include <QFile>

namespace {

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

QString PathText::readable(const std::string& bytes) {
    QString text = QFile::decodeName(QByteArray::fromStdString(bytes));
    for (QChar& c : text)
        if (c.category() == QChar::Other_Control) c = QChar::ReplacementCharacter;
    return text;
}

QString PathText::name(const std::string& path) {
    const std::string trimmed = withoutTrailingSlashes(path);
    const std::size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos || trimmed == "/") return readable(trimmed);
    return readable(trimmed.substr(slash + 1));
}

QString PathText::folder(const std::string& path, const std::string& home) {
    const std::string parent = parentOf(withoutTrailingSlashes(path));
    const std::string base = withoutTrailingSlashes(home);
    // Only a leading home folder, whole components: "/home/al" is no part of "/home/alice".
    if (!base.empty() && base != "/") {
        if (parent == base) return QStringLiteral("~");
        if (parent.size() > base.size() && parent.compare(0, base.size(), base) == 0 && parent[base.size()] == '/')
            return QStringLiteral("~") + readable(parent.substr(base.size()));
    }
    return readable(parent);
}
