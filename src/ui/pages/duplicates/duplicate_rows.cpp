/*
 * Flattens the page model's groups into a single list model: each group gives a caption row
 * followed by one row per file, and each row holds its group and file positions. The constructor
 * builds the rows once and then follows the model: a groupsChanged signal rebuilds them inside a
 * model reset, while selectionChanged only announces a CheckStateRole change over every row.
 * Accessors such as file, name, folder and icon read the page model's current groups through those
 * stored positions, so the rows must be rebuilt before any accessor runs after the groups change.
 */
#include "ui/pages/duplicates/duplicate_rows.h"

#include "core/files/display_path.h"
#include "core/files/fmt.h"
#include "models/duplicates/duplicates_model.h"
#include "ui/desktop/desktop_services.h"
#include "ui/pages/duplicates/duplicates_texts.h"

DuplicateRows::DuplicateRows(DuplicatesModel& model, QObject* parent) : QAbstractListModel(parent), model_(model) {
    rebuild();
    connect(&model_, &DuplicatesModel::groupsChanged, this, [this] {
        // The reset brackets the rebuild so that attached views drop their indexes into the old
        // rows before the vector changes under them.
        beginResetModel();
        rebuild();
        endResetModel();
    });
    connect(&model_, &DuplicatesModel::selectionChanged, this, [this] {
        // The selection lives in the page model, so every row is reported as changed; an empty
        // list is skipped because index(-1) would make an invalid range.
        if (!rows_.empty()) emit dataChanged(index(0), index(int(rows_.size()) - 1), {Qt::CheckStateRole});
    });
}

void DuplicateRows::rebuild() {
    rows_.clear();
    const auto& groups = model_.groups();
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Example: two groups of 3 and 2 files give caption(0), file(0,0), file(0,1), file(0,2),
        // caption(1), file(1,0), file(1,1), which is 7 rows in all.
        rows_.push_back({Kind::caption, int(g), -1});
        for (std::size_t f = 0; f < groups[g].files.size(); ++f) rows_.push_back({Kind::file, int(g), int(f)});
    }
    // Icons of files no longer listed are let go with the old rows.
    icons_.clear();
}

int DuplicateRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant DuplicateRows::data(const QModelIndex& index, int role) const {
    // An invalid index or a row past the end gives an empty QVariant instead of reading past
    // rows_.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int i = index.row();
    switch (role) {
    case Qt::DisplayRole: return row(i).kind == Kind::caption ? caption(i) : name(i);
    // Caption rows have no file, so they get no tool tip.
    case Qt::ToolTipRole: return file(i) ? QString::fromStdString(Fmt::shownPath(file(i)->url)) : QVariant();
    case Qt::CheckStateRole:
        // Caption rows return no check state at all, so no box is implied for them.
        if (!file(i)) return {};
        return isChecked(i) ? Qt::Checked : Qt::Unchecked;
    default: return {};
    }
}

const DuplicateGroup& DuplicateRows::group(int index) const { return model_.groups()[std::size_t(row(index).group)]; }

const FileEntry* DuplicateRows::file(int index) const {
    const Row& r = row(index);
    // Points into the page model's file vector, so the pointer is only good until that model's
    // groups change.
    return r.kind == Kind::file ? &group(index).files[std::size_t(r.file)] : nullptr;
}

bool DuplicateRows::isChecked(int index) const {
    const FileEntry* entry = file(index);
    return entry && model_.isSelected(entry->url);
}

bool DuplicateRows::isOriginal(int index) const {
    const Row& r = row(index);
    // Compares this row's file position with the position that the page model's keptCopy reports
    // for the row's group.
    return r.kind == Kind::file && model_.keptCopy(group(index)) == std::size_t(r.file);
}

bool DuplicateRows::isLastOfGroup(int index) const {
    // True only for the final file of its group; for a group of 3 files, file position 2 gives 2 +
    // 1 == 3.
    return row(index).kind == Kind::file && std::size_t(row(index).file) + 1 == group(index).files.size();
}

QString DuplicateRows::caption(int index) const { return DuplicatesTexts::sectionCaption(group(index)); }

QString DuplicateRows::name(int index) const {
    const FileEntry* entry = file(index);
    return entry ? QString::fromStdString(Fmt::shownName(entry->url)) : QString();
}

QString DuplicateRows::folder(int index) const {
    const FileEntry* entry = file(index);
    return entry ? QString::fromStdString(Fmt::shownFolder(entry->url, model_.roots().home)) : QString();
}

QString DuplicateRows::date(int index) const {
    const FileEntry* entry = file(index);
    return entry ? QString::fromStdString(Fmt::date(entry->modified)) : QString();
}

QIcon DuplicateRows::icon(int index) const {
    const FileEntry* entry = file(index);
    if (!entry) return {};
    auto found = icons_.find(entry->url);
    // The first request for a path asks the desktop for its icon and stores it; later requests
    // reuse the stored icon until the next rebuild. The map is mutable so that this const accessor
    // can fill it.
    if (found == icons_.end()) found = icons_.emplace(entry->url, Desktop::fileIcon(entry->url)).first;
    return found->second;
}

int DuplicateRows::rowOf(const std::string& url) const {
    // A linear scan over every row; caption rows are passed over because file() gives nullptr for
    // them, and the first match wins.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (const FileEntry* entry = file(int(i)); entry && entry->url == url) return int(i);
    return -1;
}

void DuplicateRows::toggle(int index) {
    // A caption row does nothing; the row's group goes along so the page model can weigh the file
    // within its own group.
    if (const FileEntry* entry = file(index)) model_.toggle(entry->url, group(index));
}
