/*
 * Keeps the large-files page's state and drives its two actions. scan hands a walk of the root to
 * a background job, feeds progress counts back through deliveries tied to a QPointer guard, and
 * publishes the files found when the walk ends. trashSelected checks and moves each selected
 * entry, then rebuilds the list from what is still on disk. Each setter emits only on a real
 * change, and writes to files or selection go through changingSelectedSize so that
 * selectedSizeChanged follows the figure itself.
 */
#include "models/largefiles/large_files_model.h"

#include <QPointer>
#include <exception>
#include <sys/stat.h>

#include "core/files/freed_bytes.h"
#include "core/files/fs.h"
#include "core/files/path_names.h"
#include "core/files/selected_bytes.h"
#include "core/finders/file_check.h"
#include "core/finders/large_file_scanner.h"
#include "models/common/background.h"
#include "models/common/notifier.h"

namespace {

// Decimal megabytes: the default threshold of 500 becomes 500'000'000 bytes.
constexpr std::int64_t bytesPerMB = 1'000'000;

// Whether anything is still at `path`; a link counts as itself.
bool somethingAt(const std::string& path) {
    // lstat, not stat, so a dangling symbolic link still counts as something at the path.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

LargeFilesModel::LargeFilesModel(QObject* parent) : LargeFilesModel(SystemRoots::current(), parent) {}

// The search starts at the home of the given roots; setRoot can change it before a scan.
LargeFilesModel::LargeFilesModel(SystemRoots roots, QObject* parent)
    : QObject(parent), roots_(std::move(roots)), root_(roots_.home) {}

qint64 LargeFilesModel::selectedSize() const {
    // With nothing selected there is no need to walk the list.
    if (selection_.empty()) return 0;
    FS::SelectedBytes selected;
    // The loop runs over files_, so a selected location that is not in the list adds nothing. Each
    // match adds its link, so that SelectedBytes can handle hard-linked data.
    for (const FileEntry& entry : files_)
        if (selection_.count(entry.url)) selected.add(entry.link());
    return selected.bytes();
}

template <typename Change>
void LargeFilesModel::changingSelectedSize(Change change) {
    // The size is measured before and after the change, so selectedSizeChanged fires only when the
    // figure moved, not on every write to files or selection.
    const qint64 before = selectedSize();
    change();
    if (selectedSize() != before) emit selectedSizeChanged();
}

void LargeFilesModel::setRoot(std::string root) {
    if (root == root_) return;
    root_ = std::move(root);
    emit rootChanged();
}

void LargeFilesModel::setMinSizeMB(int megabytes) {
    if (megabytes == minSizeMB_) return;
    minSizeMB_ = megabytes;
    emit minSizeMBChanged();
}

void LargeFilesModel::setSelection(std::set<std::string> selection) {
    if (selection == selection_) return;
    // When it is due, selectedSizeChanged is emitted before selectionChanged.
    changingSelectedSize([&] { selection_ = std::move(selection); });
    emit selectionChanged();
}

void LargeFilesModel::setFiles(std::vector<FileEntry> files) {
    if (files == files_) return;
    changingSelectedSize([&] { files_ = std::move(files); });
    emit filesChanged();
}

void LargeFilesModel::setScanning(bool scanning) {
    if (scanning == scanning_) return;
    scanning_ = scanning;
    emit scanningChanged();
}

void LargeFilesModel::setScannedCount(qint64 count) {
    if (count == scannedCount_) return;
    scannedCount_ = count;
    emit scannedCountChanged();
}

void LargeFilesModel::setReport(std::optional<CleanReport> report) {
    // A report is an event: each move to the Trash announces its own, even one equal to the last.
    if (!report && !report_) return;
    report_ = std::move(report);
    emit reportChanged();
}

void LargeFilesModel::setHasScanned(bool hasScanned) {
    if (hasScanned == hasScanned_) return;
    hasScanned_ = hasScanned;
    emit hasScannedChanged();
}

void LargeFilesModel::scan() {
    // Two walks at once could publish their results in either order.
    if (scanning_) return;
    // The old report, ticks and count are cleared before the job starts, so they don't sit beside
    // a new walk.
    setScanning(true);
    setReport(std::nullopt);
    setSelection({});
    setScannedCount(0);

    // The value is widened before the multiplication: an int count of megabytes times a million
    // overflows int above 2147.
    const std::int64_t minSize = std::int64_t(minSizeMB_) * bytesPerMB;
    QPointer<QObject> guard(this);
    Background::run(this, JobPriority::UserInitiated,
        [guard, root = root_, minSize, roots = roots_] {
            return LargeFileScanner::scan(root, minSize, [guard](std::int64_t seen) {
                Background::deliver(guard, [guard, seen] {
                    // The cast to LargeFilesModel is sound because the guard is built from this
                    // model.
                    auto* self = static_cast<LargeFilesModel*>(guard.data());
                    // A count queued behind the end of the walk is stale.
                    if (self->scanning_) self->setScannedCount(seen);
                });
            }, roots);
        },
        [this](std::vector<FileEntry> found) {
            // The files are set before scanning goes false, so a page reacting to scanningChanged
            // already sees the new list. hasScanned tells an empty result apart from no scan at
            // all.
            setFiles(std::move(found));
            setScanning(false);
            setHasScanned(true);
        });
}

void LargeFilesModel::trashSelected() {
    CleanReport report;
    FS::FreedBytes freed;  // data another link still holds frees nothing, unless that link moves too
    for (const FileEntry& entry : files_) {
        if (!selection_.count(entry.url)) continue;
        // Built before the checks, so every error line of an entry starts with its last path
        // component, such as "movie.mkv : ".
        const std::string failedName = std::string(PathNames::lastComponent(entry.url)) + " : ";
        // Only the file the search found moves: not another one put at its place since.
        if (FileCheck::check(entry).state == FileCheck::State::changed) {
            report.errors.push_back(failedName + FileCheck::changedSinceSearch);
            continue;
        }
        try {
            // moved() is reached only when FS::trash returned, so a move that throws is not
            // recorded as moved.
            freed.aboutToMove(entry.url, entry.size);
            // The folder and data the search saw are passed as the expectation that FS::trash
            // holds the file to.
            FS::trash(entry.url, roots_, {entry.folder, entry.data});
            freed.moved();
            ++report.count;
        } catch (const std::exception& error) {
            report.errors.push_back(failedName + error.what());
        }
    }

    report.freed = freed.bytes();

    std::vector<FileEntry> remaining;
    remaining.reserve(files_.size());
    for (const FileEntry& entry : files_)
        if (!selection_.count(entry.url) || somethingAt(entry.url)) remaining.push_back(entry);
    setFiles(std::move(remaining));
    setSelection({});
    setReport(std::move(report));
    // Posted after the report is published; the system monitor re-measures its junk and Trash
    // figures on this announcement.
    Notifier::shared().postFilesRemoved();
}
