#pragma once
// The rows of the large-files table: one per file found, in the order given, with its name, the
// folder that holds it, its modification date and its size as the page writes them.
#include <QAbstractTableModel>
#include <QHash>
#include <QIcon>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/finders/file_entry.h"

class FileTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Folder, Modified, Size, ColumnCount };
    // The file's path, as raw bytes in a QByteArray.
    static constexpr int UrlRole = Qt::UserRole + 1;

    explicit FileTableModel(QObject* parent = nullptr);

    // Replaces every row; folders inside `home` start with "~".
    void setEntries(std::vector<FileEntry> entries, std::string home);
    const std::vector<FileEntry>& entries() const { return entries_; }
    // The row of the entry at `url`, or -1.
    int rowOf(const std::string& url) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString text(const FileEntry& entry, int column) const;
    QIcon icon(int row) const;

    std::vector<FileEntry> entries_;
    std::string home_;
    std::unordered_map<std::string, int> rows_;
    mutable QHash<int, QIcon> icons_;  // fetched as rows are first drawn
};
