#include "ui/components/pick_folder.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QtMath>

namespace {

constexpr int dateColumn = 3;

// Qt's file list writes its dates in the process's own locale; this one writes them in the
// application's (French), like every other date of the interface.
class DatesInAppLocale final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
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

// Qt's detailed list gives its date column the width of an English date: wide enough here for
// the widest date the application writes, and for the column's title.
void fitDateColumn(QFileDialog& dialog) {
    auto* details = dialog.findChild<QTreeView*>();
    if (!details) return;  // the desktop's own chooser
    QHeaderView* header = details->header();
    const QString widest = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(20, 48)), QLocale::ShortFormat);
    const int margins = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
    const int forDates = qCeil(QFontMetricsF(details->font()).horizontalAdvance(widest)) + margins + 8;
    const int forTitle = header->sectionSizeHint(dateColumn);
    header->resizeSection(dateColumn, std::max({header->sectionSize(dateColumn), forDates, forTitle}));
}

} // namespace

std::optional<std::string> FS::pickFolder(const std::optional<std::string>& start, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // A chooser of where to look, never a file manager: Qt's own would otherwise offer to create,
    // rename and delete (for good, bypassing the Trash) from its list.
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Choisir"));
    dialog.setProxyModel(new DatesInAppLocale(&dialog));
    fitDateColumn(dialog);
    // Qt's own chooser would open at its small size hint; the desktop's own, where the desktop
    // offers one, is used as Qt chooses (never forced off) and may keep a size of its own.
    dialog.resize(comfortableSize(dialog));
    if (start) dialog.setDirectory(QFile::decodeName(QByteArray::fromStdString(*start)));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    // A folder typed with a trailing "/" is the folder itself: its name is its last component, and
    // the paths found under it join with one slash.
    QString folder = chosen.first();
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return QFile::encodeName(folder).toStdString();
}
