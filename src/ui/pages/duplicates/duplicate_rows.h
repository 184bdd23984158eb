#pragma once
// The group list as one flat list: for every group a caption row, then one row per file.
// It follows the page model: new groups rebuild the rows, a new selection repaints the boxes.
#include <QAbstractListModel>
#include <QIcon>
#include <unordered_map>
#include <vector>

#include "core/finders/duplicate_group.h"

class DuplicatesModel;

class DuplicateRows : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { caption, file };
    struct Row {
        Kind kind;
        int group;
        int file;  // -1 on a caption row
    };

    explicit DuplicateRows(DuplicatesModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // Display: the caption or the file's name; tool tip: the file's whole path.
    QVariant data(const QModelIndex& index, int role) const override;

    const Row& row(int index) const { return rows_[std::size_t(index)]; }
    const DuplicateGroup& group(int index) const;
    // The file of a file row; nullptr on a caption row.
    const FileEntry* file(int index) const;
    bool isChecked(int index) const;
    // The copy its group keeps (the page model's kept copy), marked "ORIGINAL".
    bool isOriginal(int index) const;
    bool isLastOfGroup(int index) const;
    QString caption(int index) const;
    QString name(int index) const;
    QString folder(int index) const;
    QString date(int index) const;
    // The desktop's icon for the file, looked up once per path.
    QIcon icon(int index) const;
    // The row showing `url`, or -1.
    int rowOf(const std::string& url) const;

    // Asks the page model to flip the file's selection (it may refuse).
    void toggle(int index);

private:
    void rebuild();

    DuplicatesModel& model_;
    std::vector<Row> rows_;
    mutable std::unordered_map<std::string, QIcon> icons_;
};
