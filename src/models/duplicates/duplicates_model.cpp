/*
 * Holds the duplicate page's state: a scan runs the search in the background, keeps only the
 * newest search's result and preselects in each group every copy but the user's first own one;
 * moving the selection rechecks each file on disk, then drops vanished files from the groups and
 * posts the report. The size figures derive from groups and selection, so every change to either
 * goes through changingSizes, which emits their signals only when the values moved.
 */
#include "models/duplicates/duplicates_model.h"

#include <QPointer>
#include <algorithm>
#include <sys/stat.h>
#include <utility>

#include "core/files/freed_bytes.h"
#include "core/files/fs.h"
#include "core/files/path_names.h"
#include "core/finders/duplicate_finder.h"
#include "models/common/background.h"
#include "models/common/notifier.h"
#include "core/finders/file_check.h"
#include "platform/error_text.h"

namespace {

const char* const noCopyLeft = "Aucun autre exemplaire intact ne serait conservé";

// Kilobytes count 1000 bytes each, and an overflow clamps to the int64 limit of the input's sign:
// 2 gives 2000, while anything past about 9.2e15 gives INT64_MAX.
std::int64_t bytesOf(qint64 kilobytes) {
    std::int64_t out;
    if (__builtin_mul_overflow(kilobytes, std::int64_t(1000), &out)) return kilobytes > 0 ? INT64_MAX : INT64_MIN;
    return out;
}

// Whether something is at `path`, a link being followed to what it names.
bool existsAt(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link whose target is gone counts as absent.
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

DuplicatesModel::DuplicatesModel(QObject* parent) : DuplicatesModel(Services{}, parent) {}

DuplicatesModel::DuplicatesModel(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {
    if (services_.roots.hasHome()) root_ = services_.roots.inHome("Downloads");
    if (!services_.search) services_.search = DuplicateFinder::scan;
}

// A search still running is asked to stop; its result would be dropped anyway once the model is
// gone.
DuplicatesModel::~DuplicatesModel() { searchStop_.request_stop(); }

qint64 DuplicatesModel::totalWasted() const {
    std::int64_t total = 0;
    for (const DuplicateGroup& group : groups_) total = FS::saturatingAdd(total, group.wastedBytes());
    return total;
}

qint64 DuplicatesModel::selectedSize() const {
    // What the move would free, as its report counts it: hard links to one data count it once,
    // and only when every link of it is selected.
    FS::FreedBytes freed;
    for (const DuplicateGroup& group : groups_)
        for (const FileEntry& file : group.files)
            if (isSelected(file.url)) freed.wouldGo(file.link());
    return freed.bytes();
}

// Both figures are read before and after `change`, so callers need not know which one a change
// affects; each read walks every group.
void DuplicatesModel::changingSizes(const std::function<void()>& change) {
    const qint64 wasted = totalWasted();
    const qint64 selected = selectedSize();
    change();
    if (totalWasted() != wasted) emit totalWastedChanged();
    if (selectedSize() != selected) emit selectedSizeChanged();
}

void DuplicatesModel::setRoot(const std::string& root) {
    if (root == root_) return;
    root_ = root;
    emit rootChanged();
}

void DuplicatesModel::setMinSizeKB(qint64 minSizeKB) {
    if (minSizeKB == minSizeKB_) return;
    minSizeKB_ = minSizeKB;
    emit minSizeKBChanged();
}

void DuplicatesModel::setGroups(std::vector<DuplicateGroup> groups) {
    changingSizes([&] { groups_ = std::move(groups); });
    emit groupsChanged();
}

void DuplicatesModel::setSelection(Selection selection) {
    if (selection == selection_) return;
    changingSizes([&] { selection_ = std::move(selection); });
    emit selectionChanged();
}

void DuplicatesModel::setScanning(bool scanning) {
    if (scanning == scanning_) return;
    scanning_ = scanning;
    emit scanningChanged();
}

void DuplicatesModel::setStatus(const QString& status) {
    if (status == status_) return;
    status_ = status;
    emit statusChanged();
}

void DuplicatesModel::setHasScanned(bool hasScanned) {
    if (hasScanned == hasScanned_) return;
    hasScanned_ = hasScanned;
    emit hasScannedChanged();
}

void DuplicatesModel::setLeftOut(std::vector<DuplicateFinder::LeftOut> leftOut) {
    if (leftOut == leftOut_) return;
    leftOut_ = std::move(leftOut);
    emit leftOutChanged();
}

void DuplicatesModel::setReport(std::optional<CleanReport> report) {
    // A report is an event: each move announces its own, even one equal to the last.
    if (!report && !report_) return;
    report_ = std::move(report);
    emit reportChanged();
}

bool DuplicatesModel::ownedByUser(const FileEntry& file) const {
    return file.owner != FileEntry::unknownOwner && file.owner == services_.roots.uid;
}

// The kept copy is the first file, in group order, that the user owns; nullopt when the user owns
// none of them.
std::optional<std::size_t> DuplicatesModel::keptCopy(const DuplicateGroup& group) const {
    for (std::size_t i = 0; i < group.files.size(); ++i)
        if (ownedByUser(group.files[i])) return i;
    return std::nullopt;
}

DuplicatesModel::Selection DuplicatesModel::copiesOfGroups() const {
    Selection copies;
    for (const DuplicateGroup& group : groups_) {
        const std::optional<std::size_t> kept = keptCopy(group);
        if (!kept) continue;   // none of them could go: none would be left to the user
        for (std::size_t i = 0; i < group.files.size(); ++i)
            if (i != *kept) copies.insert(group.files[i].url);
    }
    return copies;
}

void DuplicatesModel::scan() {
    // Each scan takes a new number and results or progress carrying an older one are dropped; the
    // previous search is told to stop and a fresh stop source serves this one.
    const std::uint64_t search = ++search_;
    searchStop_.request_stop();
    searchStop_ = std::stop_source();
    setScanning(true);
    setReport(std::nullopt);
    // Selection and report clear at once, while the old groups stay shown until the new result
    // arrives.
    setSelection({});

    QPointer<QObject> guard(this);
    auto progress = [guard, search](const std::string& text) {
        // Progress comes from the worker thread; deliver runs this on the GUI thread only while
        // the model lives, so guard.data() is set here.
        Background::deliver(guard, [guard, search, text = QString::fromStdString(text)] {
            auto* self = static_cast<DuplicatesModel*>(guard.data());
            if (search == self->search_) self->setStatus(text);
        });
    };
    struct Found {
        std::vector<DuplicateGroup> groups;
        std::vector<DuplicateFinder::LeftOut> leftOut;
    };
    Background::run(this, JobPriority::UserInitiated,
        [root = root_, minSize = bytesOf(minSizeKB_), roots = services_.roots, progress, find = services_.search,
         stop = searchStop_.get_token()] {
            const std::stop_token quitting = Background::quitting();
            Found found;
            // The search stops on either a newer scan or the program quitting; files it leaves out
            // are collected beside the groups.
            found.groups = find(root, minSize, progress, roots, [&] { return stop.stop_requested() || quitting.stop_requested(); },
                                [&](const DuplicateFinder::LeftOut& file) { found.leftOut.push_back(file); });
            return found;
        },
        [this, search](Found found) {
            // A newer scan owns the page, so this result is dropped and the scanning flag stays
            // set for it.
            if (search != search_) return;
            setGroups(std::move(found.groups));
            setLeftOut(std::move(found.leftOut));
            setScanning(false);
            setHasScanned(true);
            // Groups are set before the selection, since copiesOfGroups reads groups_.
            setSelection(copiesOfGroups());
        });
}

void DuplicatesModel::selectCopies() { setSelection(copiesOfGroups()); }

void DuplicatesModel::clearSelection() { setSelection({}); }

void DuplicatesModel::toggle(const std::string& url, const DuplicateGroup& group) {
    Selection changed = selection_;
    // Deselecting always goes through; selecting is refused when no other unselected copy of the
    // user's own would remain. With A (the user's) unselected and B selected, selecting A is
    // refused.
    if (changed.erase(url) == 0) {
        const bool anotherStaysUnselected = std::any_of(group.files.begin(), group.files.end(),
            [&](const FileEntry& file) { return file.url != url && !isSelected(file.url) && ownedByUser(file); });
        if (!anotherStaysUnselected) return;
        changed.insert(url);
    }
    setSelection(std::move(changed));
}

void DuplicatesModel::trashOne(const FileEntry& file) {
    // Only the file the search found, from the folder it found it in: not another put at the
    // file's or the folder's place.
    const FS::Expected expected{file.folder, file.data};
    if (services_.trash) services_.trash(file.url, expected);
    else FS::trash(file.url, services_.roots, expected);
}

void DuplicatesModel::moveSelectedFiles(CleanReport& report) {
    FS::FreedBytes freed;  // data another link still holds frees nothing, unless that link moves too
    for (const DuplicateGroup& group : groups_) {
        // The search compared the files as they were; a copy is removed only while one
        // unselected copy of the user's own is still that same content on disk.
        const bool keepsACopy = std::any_of(group.files.begin(), group.files.end(), [&](const FileEntry& file) {
            return !isSelected(file.url) && ownedByUser(file) && FileCheck::check(file).state == FileCheck::State::intact;
        });
        for (const FileEntry& file : group.files) {
            if (!isSelected(file.url)) continue;
            const std::string failedName = std::string(PathNames::lastComponent(file.url)) + " : ";
            // Without such a copy every selected file of the group is reported and left in place.
            if (!keepsACopy) {
                report.errors.push_back(failedName + noCopyLeft);
                continue;
            }
            // Each selected file is rechecked too: a changed or vanished one is reported instead
            // of moved.
            const FileCheck::Result now = FileCheck::check(file);
            if (now.state == FileCheck::State::changed) {
                report.errors.push_back(failedName + FileCheck::changedSinceSearch);
                continue;
            }
            if (now.state == FileCheck::State::missing) {
                report.errors.push_back(failedName + platform::errorText(now.error));
                continue;
            }
            try {
                // moved() is reached and the count rises only when the trash call returns without
                // throwing.
                freed.aboutToMove(file.url, file.size);
                trashOne(file);
                freed.moved();
                ++report.count;
            } catch (const std::exception& error) {
                report.errors.push_back(failedName + error.what());
            }
        }
    }
    report.freed = FS::saturatingAdd(report.freed, freed.bytes());
}

void DuplicatesModel::trashSelected() {
    CleanReport report;
    moveSelectedFiles(report);

    // Files gone from disk leave their group, selected or not; a group needs two files.
    std::vector<DuplicateGroup> remaining;
    for (DuplicateGroup group : groups_) {
        // Groups are rebuilt from the disk rather than the report: a file gone for any reason
        // leaves, and one that failed to move stays.
        std::erase_if(group.files, [](const FileEntry& file) { return !existsAt(file.url); });
        // A group left with one file is no longer a duplicate and goes.
        if (group.files.size() >= 2) remaining.push_back(std::move(group));
    }
    setGroups(std::move(remaining));
    setSelection({});
    setReport(std::move(report));
    // Posted so that pages measuring junk and the Trash know their figures are out of date.
    Notifier::shared().postFilesRemoved();
}
