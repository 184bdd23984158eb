#pragma once
// The smart scan: four measurements one after another (junk, Trash, startup services, memory and
// the heaviest application), published as they arrive with a step list and a progress value, then
// a combined clean (junk to the Trash, and on request the Trash emptied for good) with one report.
// Published properties are read and written on the GUI thread only; each write is announced.
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/files/clean_report.h"
#include "core/junk/clean_category.h"
#include "core/junk/trash_contents.h"
#include "core/sampling/app_usage.h"
#include "core/sampling/memory_stats.h"
#include "platform/system_roots.h"

class Scheduler;
class SystemMonitor;

class SmartScanModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(Phase phase READ phase NOTIFY phaseChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(std::vector<SmartScanModel::Step> steps READ steps NOTIFY stepsChanged)
    Q_PROPERTY(std::vector<CleanCategory> junk READ junk NOTIFY junkChanged)
    Q_PROPERTY(bool includeJunk READ includeJunk WRITE setIncludeJunk NOTIFY includeJunkChanged)
    Q_PROPERTY(std::optional<junk::TrashContents> trash READ trash NOTIFY trashSizeChanged)
    Q_PROPERTY(std::optional<std::int64_t> trashSize READ trashSize NOTIFY trashSizeChanged)
    Q_PROPERTY(std::int64_t trashEntries READ trashEntries NOTIFY trashSizeChanged)
    Q_PROPERTY(bool includeTrash READ includeTrash WRITE setIncludeTrash NOTIFY includeTrashChanged)
    Q_PROPERTY(int startupCount READ startupCount NOTIFY startupCountChanged)
    Q_PROPERTY(MemoryStats memory READ memory NOTIFY memoryChanged)
    Q_PROPERTY(std::optional<AppUsage> topApp READ topApp NOTIFY topAppChanged)
    Q_PROPERTY(CleanReport report READ report NOTIFY reportChanged)
    Q_PROPERTY(std::int64_t junkSize READ junkSize NOTIFY junkSizeChanged)
    Q_PROPERTY(std::int64_t toClean READ toClean NOTIFY toCleanChanged)
    Q_PROPERTY(bool emptiesTrash READ emptiesTrash NOTIFY emptiesTrashChanged)

public:
    enum class Phase { idle, scanning, results, cleaning, done };
    Q_ENUM(Phase)

    // One line of the scan's step list.
    struct Step {
        int id = 0;            // position, 0 to 3
        std::string title;     // French label
        std::string icon;      // symbol name
        bool done = false;
        bool operator==(const Step&) const = default;
    };

    // The four steps every scan starts from, none done.
    static const std::vector<Step>& stepTable();

    static constexpr std::chrono::milliseconds stepPause {450};     // after each measurement
    static constexpr std::chrono::milliseconds resultsPause {400};  // before the results
    static constexpr int measuredApps = 10;

    // What the model reaches outside itself; tests replace each piece.
    struct Sources {
        // Home, Trash, system root: asked anew for each measurement and each clean.
        std::function<SystemRoots()> roots;
        // The `limit` heaviest applications; blocking, called from background jobs.
        std::function<std::vector<AppUsage>(int limit)> apps;
        // One memory snapshot; cheap, called on the GUI thread.
        std::function<MemoryStats()> memory;
        // Told after every clean; left alone when null.
        SystemMonitor* monitor = nullptr;
        // The delays between steps.
        Scheduler* scheduler = nullptr;

        // The real machine, the shared monitor and real timers.
        static Sources system();
    };

    explicit SmartScanModel(QObject* parent = nullptr);
    explicit SmartScanModel(Sources sources, QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    double progress() const { return progress_; }
    const std::vector<Step>& steps() const { return steps_; }
    const std::vector<CleanCategory>& junk() const { return junk_; }
    bool includeJunk() const { return includeJunk_; }
    // The Trash as the Trash step measured it; absent when it could not be read.
    const std::optional<junk::TrashContents>& trash() const { return trash_; }
    // What emptying it would free; absent: Trash unreadable.
    std::optional<std::int64_t> trashSize() const;
    // Its entries; 0 when the Trash could not be read.
    std::int64_t trashEntries() const { return trash_ ? trash_->entries() : 0; }
    bool includeTrash() const { return includeTrash_; }
    int startupCount() const { return startupCount_; }
    const MemoryStats& memory() const { return memory_; }
    const std::optional<AppUsage>& topApp() const { return topApp_; }
    const CleanReport& report() const { return report_; }

    // What cleaning every item of every category in `junk` would free, selected or not.
    std::int64_t junkSize() const;
    // What the junk and the emptied Trash together would free, whatever the switches say.
    std::int64_t foundSize() const;
    // What a clean started now would free: the junk when `includeJunk`, with the Trash when it is
    // emptied. Each figure counts hard-linked data as the clean's report does (junk::freeable).
    std::int64_t toClean() const;
    // The scan found the Trash readable and holding entries: the page then shows its switch.
    bool trashToEmpty() const;
    // A clean started now empties the Trash: the switch is on and there is a Trash to empty.
    bool emptiesTrash() const;

    void setIncludeJunk(bool include);
    void setIncludeTrash(bool include);

    // Starts a scan from a fresh step list; returns at once.
    void start();
    // Cleans what the switches choose now; returns at once.
    void clean();
    // Back to the start screen; nothing else changes.
    void reset();

signals:
    void phaseChanged();
    void progressChanged();
    void stepsChanged();
    void junkChanged();
    void includeJunkChanged();
    void trashSizeChanged();
    void includeTrashChanged();
    void startupCountChanged();
    void memoryChanged();
    void topAppChanged();
    void reportChanged();
    void junkSizeChanged();
    void toCleanChanged();
    void emptiesTrashChanged();

private:
    // The scan's steps, each run only while its scan is the latest one.
    void measureJunk(int run);
    void measureTrash(int run);
    void measureStartup(int run);
    void measureMemory(int run);
    // Pauses, marks `step` done with its progress, then goes on with `next`.
    void pauseThenMark(int run, int step, std::function<void()> next);
    void mark(int step, double progress);
    void showResults(int run);

    template <typename T>
    void publish(T& field, std::type_identity_t<T> value, void (SmartScanModel::*changed)());
    void publishDerived();

    Sources sources_;
    Phase phase_ = Phase::idle;
    double progress_ = 0;
    std::vector<Step> steps_;
    std::vector<CleanCategory> junk_;
    bool includeJunk_ = true;
    std::optional<junk::TrashContents> trash_;
    bool includeTrash_ = false;
    int startupCount_ = 0;
    MemoryStats memory_;
    std::optional<AppUsage> topApp_;
    CleanReport report_;

    // Numbers the scans, so that a scan started over stops the one it replaces.
    int scanRun_ = 0;
    // The derived values as last announced, to signal only real changes.
    std::int64_t announcedJunkSize_ = 0;
    std::int64_t announcedToClean_ = 0;
    bool announcedEmptiesTrash_ = false;
};
