#pragma once
// The duplicates page's model: the folder and size threshold to search, the groups of identical
// files found, the copies chosen for the Trash, and the outcome of the last move. In every group
// the oldest copy the running user owns is the copy to keep: another user's copy in a shared
// folder may go at that user's will, so only the user's own copies count as kept. The selection
// never takes every such copy of a group, and the move checks again that one of them stays
// intact before removing anything.
// Published properties are read and written on the GUI thread only.
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/files/clean_report.h"
#include "core/files/fs.h"
#include "core/finders/duplicate_finder.h"
#include "core/finders/duplicate_group.h"
#include "platform/system_roots.h"

class DuplicatesModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::string root READ root WRITE setRoot NOTIFY rootChanged)
    Q_PROPERTY(qint64 minSizeKB READ minSizeKB WRITE setMinSizeKB NOTIFY minSizeKBChanged)
    Q_PROPERTY(std::vector<DuplicateGroup> groups READ groups NOTIFY groupsChanged)
    Q_PROPERTY(std::unordered_set<std::string> selection READ selection NOTIFY selectionChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(std::optional<CleanReport> report READ report NOTIFY reportChanged)
    Q_PROPERTY(bool hasScanned READ hasScanned NOTIFY hasScannedChanged)
    Q_PROPERTY(std::vector<DuplicateFinder::LeftOut> leftOut READ leftOut NOTIFY leftOutChanged)
    Q_PROPERTY(qint64 totalWasted READ totalWasted NOTIFY totalWastedChanged)
    Q_PROPERTY(qint64 selectedSize READ selectedSize NOTIFY selectedSizeChanged)

public:
    using Selection = std::unordered_set<std::string>;

    // What the model reaches outside itself; tests replace each piece.
    struct Services {
        SystemRoots roots = SystemRoots::current();   // `uid` is the running user, owner of the copies kept
        // Moves one file to the Trash, only while what `expected` knows of it still holds, or
        // throws FS::Error; empty means FS::trash with `roots`.
        std::function<void(const std::string& path, const FS::Expected& expected)> trash;
        // Runs one search; empty means DuplicateFinder::scan.
        std::function<decltype(DuplicateFinder::scan)> search {};
    };

    // The minimum size at first, in units of 1000 bytes (1 Mo).
    static constexpr qint64 defaultMinSizeKB = 1000;

    explicit DuplicatesModel(QObject* parent = nullptr);
    explicit DuplicatesModel(Services services, QObject* parent = nullptr);
    // Stops the search still running: its result would go nowhere.
    ~DuplicatesModel() override;

    // The folder to search: "Downloads" in the home folder at first; empty without a home folder.
    const std::string& root() const { return root_; }
    qint64 minSizeKB() const { return minSizeKB_; }
    const std::vector<DuplicateGroup>& groups() const { return groups_; }
    const Selection& selection() const { return selection_; }
    bool isSelected(const std::string& url) const { return selection_.count(url) != 0; }
    bool scanning() const { return scanning_; }
    const QString& status() const { return status_; }
    const std::optional<CleanReport>& report() const { return report_; }
    bool hasScanned() const { return hasScanned_; }
    // The files the last completed search could not compare with their look-alikes, each with why.
    const std::vector<DuplicateFinder::LeftOut>& leftOut() const { return leftOut_; }
    const SystemRoots& roots() const { return services_.roots; }

    // The copy of `group` kept when copies are chosen: the first the running user owns (as the
    // search found it); none when the user owns no copy.
    std::optional<std::size_t> keptCopy(const DuplicateGroup& group) const;

    // What removing all copies but one would free, over every group.
    qint64 totalWasted() const;
    // What moving the selected files would free, as the move's report counts it: hard-linked data
    // once, and only when all of its links are among the selected files.
    qint64 selectedSize() const;

    void setRoot(const std::string& root);
    void setMinSizeKB(qint64 minSizeKB);

    // Starts a search of `root` with the current threshold in the background; returns at once.
    // Only the latest search publishes its progress and result: the one before is stopped, as is
    // a search still running when the program quits.
    void scan();
    // Selects every file of every group except its kept copy; nothing of a group without one.
    void selectCopies();
    // Unticks every file.
    void clearSelection();
    // Unticks `url`, or ticks it unless every other file of `group` the user owns is already ticked.
    void toggle(const std::string& url, const DuplicateGroup& group);
    // Moves the selected files to the Trash, drops the files no longer on disk and the groups
    // left with one file, empties the selection and publishes the report. A selected file is
    // refused when it changed since the search or when no unselected copy of its group that the
    // user owns is still intact, so the user's last copy of a content is never removed. Then
    // announces the removal (Notifier::filesRemoved).
    void trashSelected();

signals:
    void rootChanged();
    void minSizeKBChanged();
    void groupsChanged();
    void selectionChanged();
    void scanningChanged();
    void statusChanged();
    void reportChanged();
    void hasScannedChanged();
    void leftOutChanged();
    void totalWastedChanged();
    void selectedSizeChanged();

private:
    // Every file of each group but its kept copy.
    Selection copiesOfGroups() const;
    bool ownedByUser(const FileEntry& file) const;
    void setGroups(std::vector<DuplicateGroup> groups);
    void setSelection(Selection selection);
    void setScanning(bool scanning);
    void setStatus(const QString& status);
    void setHasScanned(bool hasScanned);
    void setLeftOut(std::vector<DuplicateFinder::LeftOut> leftOut);
    void setReport(std::optional<CleanReport> report);
    // Runs a change that may move the computed sizes and announces those that moved.
    void changingSizes(const std::function<void()>& change);
    void moveSelectedFiles(CleanReport& report);
    void trashOne(const FileEntry& file);

    Services services_;
    std::string root_;
    qint64 minSizeKB_ = defaultMinSizeKB;
    std::vector<DuplicateGroup> groups_;
    Selection selection_;
    bool scanning_ = false;
    QString status_;
    std::optional<CleanReport> report_;
    bool hasScanned_ = false;
    std::vector<DuplicateFinder::LeftOut> leftOut_;
    // Numbers the searches; a search overtaken by a later one publishes nothing.
    std::uint64_t search_ = 0;
    // Stops the latest search.
    std::stop_source searchStop_;
};
