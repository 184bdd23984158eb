#pragma once
// The one live picture of the machine that the whole program shares: disk, memory, processor,
// the heaviest applications, junk and Trash sizes, the last clean and the quick clean. Every
// published value is written on the GUI thread and announced by its change signal on each write;
// the derived `diskUsedRatio` and `healthScore` announce themselves when their value changes.
#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

#include "core/files/clean_report.h"
#include "core/files/fmt.h"
#include "core/junk/trash_contents.h"
#include "core/sampling/app_usage.h"
#include "core/sampling/cpu_load.h"
#include "core/sampling/memory_stats.h"
#include "models/common/one_run_at_a_time.h"
#include "models/monitor/monitor_sources.h"

class SystemMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::int64_t diskTotal READ diskTotal NOTIFY diskTotalChanged)
    Q_PROPERTY(std::int64_t diskFree READ diskFree NOTIFY diskFreeChanged)
    Q_PROPERTY(MemoryStats memory READ memory NOTIFY memoryChanged)
    Q_PROPERTY(double cpu READ cpu NOTIFY cpuChanged)
    Q_PROPERTY(std::vector<AppUsage> topApps READ topApps NOTIFY topAppsChanged)
    Q_PROPERTY(std::optional<std::int64_t> junkSize READ junkSize NOTIFY junkSizeChanged)
    Q_PROPERTY(std::optional<junk::TrashContents> trash READ trash NOTIFY trashSizeChanged)
    Q_PROPERTY(std::optional<std::int64_t> trashSize READ trashSize NOTIFY trashSizeChanged)
    Q_PROPERTY(std::int64_t trashEntries READ trashEntries NOTIFY trashSizeChanged)
    Q_PROPERTY(std::optional<Date> lastCleaned READ lastCleaned NOTIFY lastCleanedChanged)
    Q_PROPERTY(bool quickCleaning READ quickCleaning NOTIFY quickCleaningChanged)
    Q_PROPERTY(std::optional<CleanReport> lastQuickReport READ lastQuickReport NOTIFY lastQuickReportChanged)
    Q_PROPERTY(std::optional<CleanReport> lastTrashReport READ lastTrashReport NOTIFY lastTrashReportChanged)
    Q_PROPERTY(double diskUsedRatio READ diskUsedRatio NOTIFY diskUsedRatioChanged)
    Q_PROPERTY(int healthScore READ healthScore NOTIFY healthScoreChanged)

public:
    static constexpr std::chrono::milliseconds fastInterval {2000};
    static constexpr std::chrono::milliseconds slowInterval {600000};
    static constexpr int topAppsLimit = 6;

    // Reads "lastCleaned" from the user defaults; starts no work. Once started, it also refreshes
    // slowly after every removal the pages announce (Notifier::filesRemoved).
    explicit SystemMonitor(MonitorSources sources, QObject* parent = nullptr);

    // The process-wide monitor on the real sources, created on first use and never destroyed.
    static SystemMonitor& shared();

    std::int64_t diskTotal() const { return diskTotal_; }      // bytes of the root volume
    std::int64_t diskFree() const { return diskFree_; }        // bytes available for important usage
    const MemoryStats& memory() const { return memory_; }
    double cpu() const { return cpu_; }                        // busy fraction, 0 to 1
    const std::vector<AppUsage>& topApps() const { return topApps_; }  // largest memory first
    std::optional<std::int64_t> junkSize() const { return junkSize_; }    // caches and logs
    // The Trash as the last slow refresh measured it; absent while unmeasured or unreadable.
    const std::optional<junk::TrashContents>& trash() const { return trash_; }
    // What emptying it would free; absent: Trash unmeasured or unreadable.
    std::optional<std::int64_t> trashSize() const;
    // Its entries; 0 while the Trash is unmeasured or unreadable.
    std::int64_t trashEntries() const { return trash_ ? trash_->entries() : 0; }
    std::optional<Date> lastCleaned() const { return lastCleaned_; }
    bool quickCleaning() const { return quickCleaning_; }
    const std::optional<CleanReport>& lastQuickReport() const { return lastQuickReport_; }
    const std::optional<CleanReport>& lastTrashReport() const { return lastTrashReport_; }  // of emptyTrash
    double diskUsedRatio() const;
    int healthScore() const;  // 5 to 100

    bool isStarted() const { return fastTimer_ != nullptr; }

    // Refreshes at once, then every 2 s (fast) and 600 s (slow); does nothing once started.
    void start();
    // Disk, memory and processor now; the heaviest applications in the background. A sampling of
    // the applications never starts while another runs: asked for meanwhile, it starts once that
    // one has ended (one for any number of asks).
    void refreshFast();
    // Junk and Trash sizes, measured in the background.
    void refreshSlow();
    // Moves the caches and logs to the Trash in the background, unless a quick clean is running.
    // Its report, failures included, is `lastQuickReport`; it stamps `lastCleaned` as
    // markCleaned(report) does.
    void quickClean();
    // Stamps `lastCleaned` with the current time and stores it.
    void markCleaned();
    // The stamp after a clean with this report (the quick clean's and the smart scan's): a clean
    // that failed for every item cleaned nothing and leaves `lastCleaned` as it was.
    void markCleaned(const CleanReport& report);
    // Deletes the Trash's entries for good in the background; publishes its report, failures
    // included, as `lastTrashReport`, then refreshes.
    void emptyTrash();

signals:
    void diskTotalChanged();
    void diskFreeChanged();
    void memoryChanged();
    void cpuChanged();
    void topAppsChanged();
    void junkSizeChanged();
    void trashSizeChanged();
    void lastCleanedChanged();
    void quickCleaningChanged();
    void lastQuickReportChanged();
    void lastTrashReportChanged();
    void diskUsedRatioChanged();
    void healthScoreChanged();

private:
    // One processor-load sample: 0 the first time, else the busy share since the previous one;
    // the current value when the counters cannot be read.
    double sampleCPU();
    // Samples the heaviest applications in the background and publishes them.
    void sampleApps();

    template <typename T>
    void publish(T& field, std::type_identity_t<T> value, void (SystemMonitor::*changed)());
    // Announces the derived values that changed; called once a group of writes is complete,
    // so that a half-written refresh (new capacity, old free space) is never announced.
    void publishDerived();

    MonitorSources sources_;
    std::int64_t diskTotal_ = 0;
    std::int64_t diskFree_ = 0;
    MemoryStats memory_;
    double cpu_ = 0;
    std::vector<AppUsage> topApps_;
    std::optional<std::int64_t> junkSize_;
    std::optional<junk::TrashContents> trash_;
    std::optional<Date> lastCleaned_;
    bool quickCleaning_ = false;
    std::optional<CleanReport> lastQuickReport_;
    std::optional<CleanReport> lastTrashReport_;

    QTimer* fastTimer_ = nullptr;
    QTimer* slowTimer_ = nullptr;
    std::optional<CpuTicks> previousTicks_;
    OneRunAtATime appSampling_;
    // Slow refreshes numbered as they start, and the one whose figures are published.
    std::uint64_t slowRefreshesStarted_ = 0;
    std::uint64_t slowRefreshPublished_ = 0;

    // The derived values as last announced, to signal only real changes.
    double announcedRatio_ = 0;
    int announcedScore_ = 100;
};
