#pragma once
// The large-files table: one row per file, several rows selectable, columns that do not sort.
// A double click or the context menu's "Afficher dans le Finder" asks to reveal the rows acted
// on: the selection when the row clicked is part of it, else that row alone (a right click does
// not change the selection).
#include <QTreeView>
#include <set>
#include <string>
#include <vector>

#include "core/finders/file_entry.h"

class FileTableModel;

class FileTable : public QTreeView {
    Q_OBJECT
public:
    explicit FileTable(QWidget* parent = nullptr);

    FileTableModel* rows() const { return rows_; }
    // Shows `entries` in their order and selects those in `selection`; announces no selection change.
    void setEntries(std::vector<FileEntry> entries, std::string home, const std::set<std::string>& selection);
    // Selects exactly the rows whose location is in `selection`; announces no selection change.
    void showSelection(const std::set<std::string>& selection);
    std::set<std::string> selectedUrls() const;

    // The files an action on `row` is for, in table order.
    std::vector<std::string> targetsOf(int row) const;
    // The context menu for `row`, as the user would get it with a right click there.
    void openMenuFor(int row, const QPoint& globalPos);

signals:
    // The user changed the selection.
    void selectionEdited(const std::set<std::string>& selection);
    void revealRequested(const std::vector<std::string>& urls);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    FileTableModel* rows_;
    bool quiet_ = false;            // selection set by the page, not by the user
    std::vector<int> menuRows_;     // rows outlined while their context menu is open
};
