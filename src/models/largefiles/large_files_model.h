#pragma once
// The large-files page's model: the folder and size threshold to search, the files found
// (largest first), the files the user selected, the scan's progress and the outcome of the last
// move to the Trash. Published properties are read and written on the GUI thread only; nothing
// outlives the page.
#include <QObject>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/files/clean_report.h"
#include "core/finders/file_entry.h"
#include "platform/system_roots.h"

class LargeFilesModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(int minSizeMB READ minSizeMB WRITE setMinSizeMB NOTIFY minSizeMBChanged)
    Q_PROPERTY(std::vector<FileEntry> files READ files NOTIFY filesChanged)
    Q_PROPERTY(std::set<std::string> selection READ selection WRITE setSelection NOTIFY selectionChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(qint64 scannedCount READ scannedCount NOTIFY scannedCountChanged)
    Q_PROPERTY(std::optional<CleanReport> report READ report NOTIFY reportChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY hasScannedChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY selectedSizeChanged)

public:
    // Searches the real home folder and moves files to the real Trash.
    explicit LargeFilesModel(QObject* parent = nullptr);
    // Searches `roots.home` and uses `roots` for the walk and the Trash (tests).
    explicit LargeFilesModel(SystemRoots roots, QObject* parent = nullptr);

    const SystemRoots& roots() const { return roots_; }
    const std::string& root() const { return root_; }
    // Threshold in millions of bytes.
    int minSizeMB() const { return minSizeMB_; }
    const std::vector<FileEntry>& files() const { return files_; }
    // Locations of the chosen entries.
    const std::set<std::string>& selection() const { return selection_; }
    bool scanning() const { return scanning_; }
    // Regular files seen by the running scan, updated every 2000 files.
    qint64 scannedCount() const { return scannedCount_; }
    const std::optional<CleanReport>& report() const { return report_; }
    bool hasScanned() const { return hasScanned_; }
    // What the selected entries take on disk (FS::SelectedBytes): the figure of the selection and
    // of what a move would put in the Trash. The move's report counts what it freed instead.
    qint64 selectedSize() const;

    // Neither starts a scan: the next scan uses them.
    void setRoot(std::string root);
    void setMinSizeMB(int megabytes);
    void setSelection(std::set<std::string> selection);

    // Walks `root` in the background for the files at or above the threshold; returns at once.
    // Does nothing while a scan is running.
    void scan();
    // Moves every selected entry to the Trash, in list order, and publishes the report; the
    // entries that went leave the list, those that could not be moved stay. Then announces the
    // removal (Notifier::filesRemoved).
    void trashSelected();

signals:
    void rootChanged();
    void minSizeMBChanged();
    void filesChanged();
    void selectionChanged();
    void scanningChanged();
    void scannedCountChanged();
    void reportChanged();
    void hasScannedChanged();
    void selectedSizeChanged();

private:
    void setFiles(std::vector<FileEntry> files);
    void setScanning(bool scanning);
    void setScannedCount(qint64 count);
    void setReport(std::optional<CleanReport> report);
    void setHasScanned(bool hasScanned);
    // Runs a change that may move `selectedSize` and announces it when it did.
    template <typename Change>
    void changingSelectedSize(Change change);

    SystemRoots roots_;
    std::string root_;
    int minSizeMB_ = 500;
    std::vector<FileEntry> files_;
    std::set<std::string> selection_;
    bool scanning_ = false;
    qint64 scannedCount_ = 0;
    std::optional<CleanReport> report_;
    bool hasScanned_ = false;
};
