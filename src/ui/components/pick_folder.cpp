#include "ui/components/pick_folder.h"

#include <QFile>
#include <QFileDialog>

std::optional<std::string> FS::pickFolder(const std::optional<std::string>& start, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choisir"));
    if (start) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(*start)));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return QFile::encodeName(chosen.first()).toStdString();
}
