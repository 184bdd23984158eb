/*
 * Holds the found files in the order given and serves them to the table as four columns of text.
 * setEntries replaces everything inside a model reset. It rebuilds the location-to-row index that
 * rowOf reads and empties the icon cache, whose keys are row numbers. data formats text through
 * Fmt on each call, fetches a file's icon from Desktop only when it is first asked for, and gives
 * the raw path under UrlRole.
 */
#include "ui/pages/largefiles/file_table_model.h"

#include "core/files/display_path.h"
#include "ui/desktop/desktop_services.h"

FileTableModel::FileTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void FileTableModel::setEntries(std::vector<FileEntry> entries, std::string home) {
    beginResetModel();
    entries_ = std::move(entries);
    home_ = std::move(home);
    rows_.clear();
    rows_.reserve(entries_.size());
    // emplace keeps the first entry for a location, so if a location appears twice rowOf returns
    // its first row.
    for (std::size_t row = 0; row < entries_.size(); ++row) rows_.emplace(entries_[row].url, int(row));
    // Icons are cached by row number, so after new entries the old icons would belong to other
    // files.
    icons_.clear();
    endResetModel();
}

int FileTableModel::rowOf(const std::string& url) const {
    const auto found = rows_.find(url);
    return found == rows_.end() ? -1 : found->second;
}

int FileTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a child level, which this flat table does not have.
    return parent.isValid() ? 0 : int(entries_.size());
}

int FileTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString FileTableModel::text(const FileEntry& entry, int column) const {
    switch (column) {
    case Name: return QString::fromStdString(Fmt::shownName(entry.url));
    case Folder: return QString::fromStdString(Fmt::shownFolder(entry.url, home_));
    case Modified: return QString::fromStdString(Fmt::date(entry.modified));
    case Size: return QString::fromStdString(Fmt::bytes(entry.size));
    default: return {};
    }
}

QIcon FileTableModel::icon(int row) const {
    auto cached = icons_.constFind(row);
    if (cached != icons_.constEnd()) return *cached;
    // insert returns an iterator to the value just stored, so each row asks Desktop for its icon
    // only once per set of entries.
    return *icons_.insert(row, Desktop::fileIcon(entries_[std::size_t(row)].url));
}

QVariant FileTableModel::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value instead of reading beyond entries_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const FileEntry& entry = entries_[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole: return text(entry, index.column());
    case Qt::DecorationRole: return index.column() == Name ? QVariant(icon(index.row())) : QVariant();
    case Qt::ToolTipRole:
        // Names and folders are cut to fit; the whole path is one hover away.
        return index.column() == Name || index.column() == Folder ? QVariant(QString::fromStdString(Fmt::shownPath(entry.url))) : QVariant();
    case Qt::TextAlignmentRole:
        // Size is right-aligned and all others left-aligned; the delegate reads this alignment
        // when painting.
        return index.column() == Size ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                      : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    // The path goes out as its bytes, with no text conversion.
    case UrlRole: return QByteArray::fromStdString(entry.url);
    default: return {};
    }
}

QVariant FileTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The vertical header gets nothing; only column titles are provided.
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::TextAlignmentRole)
        return section == Size ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (section) {
    case Name: return QStringLiteral("Nom");
    case Folder: return QStringLiteral("Dossier");
    case Modified: return QStringLiteral("Modifié le");
    case Size: return QStringLiteral("Taille");
    default: return {};
    }
}

Qt::ItemFlags FileTableModel::flags(const QModelIndex& index) const {
    // Valid cells can be selected but not edited.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
