#include "ui/components/pick_folder.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>

namespace {

// Qt's file list writes its dates in the process's own locale; this one writes them in the
// application's (French), like every other date of the interface.
class DatesInAppLocale final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        constexpr int dateColumn = 3;
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || index.column() != dateColumn || !files)
            return QIdentityProxyModel::data(index, role);
        return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
    }
};

// Wide enough for a long path and the list's columns, tall enough for a screenful of folders;
// never larger than the screen the chooser opens on.
QSize comfortableSize(const QFileDialog& dialog) {
    const QSize wanted(820, 540);
    const QScreen* screen = dialog.screen();
    return screen ? wanted.boundedTo(screen->availableSize() * 0.9) : wanted;
}

} // namespace

std::optional<std::string> FS::pickFolder(const std::optional<std::string>& start, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choisir"));
    dialog.setProxyModel(new DatesInAppLocale(&dialog));
    // Qt's own chooser would open at its small size hint; the desktop's own, where the desktop
    // offers one, is used as Qt chooses (never forced off) and may keep a size of its own.
    dialog.resize(comfortableSize(dialog));
    if (start) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(*start)));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.first()).toStdString();
}
