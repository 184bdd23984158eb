/*
 * Hands raw-byte file paths and links to the desktop session. Paths are decoded with the local
 * file-name encoding into file URLs and sent together to the freedesktop FileManager1 ShowItems
 * method on the session bus. If no proper reply comes within three seconds, the first path's
 * parent folder is opened instead. Links and icons go straight to Qt's desktop services and to one
 * shared icon provider.
 */
#include "ui/desktop/desktop_services.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QUrl>

namespace Desktop {

namespace {
QUrl localUrl(const std::string& path) {
    return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path)));
}
}

void reveal(const std::string& path) { reveal(std::vector<std::string>{path}); }

void reveal(const std::vector<std::string>& paths) {
    // An empty list sends nothing and opens nothing.
    if (paths.empty()) return;
    QStringList items;
    for (const std::string& path : paths) items << localUrl(path).toString(QUrl::FullyEncoded);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // The empty string is ShowItems' second argument, its startup id.
    call << items << QString();
    // Blocks the calling thread for up to 3000 ms while waiting for the file manager.
    QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
    if (reply.type() == QDBusMessage::ReplyMessage) return;
    // Both an error reply and a timeout land here. Only the first path's folder is opened.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(localUrl(paths.front()).toLocalFile()).absolutePath()));
}

void openUrl(const QString& url) {
    const QUrl link(url);
    if (link.isValid()) QDesktopServices::openUrl(link);
}

QIcon fileIcon(const std::string& path) {
    // Built on the first call and reused by every later call.
    static QFileIconProvider provider;
    return provider.icon(QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))));
}

} // namespace Desktop
