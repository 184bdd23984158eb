#pragma once
// The performance page's state: the last memory snapshot and the applications holding the most
// memory, sampled in the background every 3 s while the page is shown, and quitting one of them.
// Lives on the GUI thread, owned by the page; every published value is written there.
#include <QObject>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/sampling/app_usage.h"
#include "core/sampling/memory_stats.h"
#include "models/common/one_run_at_a_time.h"
#include "models/performance/memory_sources.h"

class Scheduler;

class MemoryModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(MemoryStats stats READ stats NOTIFY statsChanged)
    Q_PROPERTY(std::vector<AppUsage> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(bool sortByCPU READ sortByCPU WRITE setSortByCPU NOTIFY sortByCPUChanged)

public:
    static constexpr std::chrono::milliseconds refreshInterval {3000};
    // Time given to a quitting application to end before the list is sampled again.
    static constexpr std::chrono::milliseconds quitRefreshDelay {1200};
    static constexpr int appLimit = 25;

    // Takes a memory snapshot at once, on the calling thread; starts no sampling.
    explicit MemoryModel(QObject* parent = nullptr);
    MemoryModel(MemorySources sources, Scheduler& scheduler, QObject* parent = nullptr);

    const MemoryStats& stats() const { return stats_; }
    // At most 25 applications, largest resident memory first.
    const std::vector<AppUsage>& apps() const { return apps_; }
    bool sortByCPU() const { return sortByCPU_; }
    void setSortByCPU(bool byCPU);

    // `apps` in the chosen order: as sampled, or by processor share, largest first, applications
    // of equal share keeping their memory order.
    std::vector<AppUsage> sorted() const;
    // The largest resident memory in `apps`; 1 when the list is empty.
    std::uint64_t maxRSS() const;

    // Samples at once, then every 3 s until stop(); a second call replaces the running timer.
    void start();
    // Stops the timer; a pass under way still publishes.
    void stop();
    bool isLive() const { return live_; }
    // One sampling pass in the background; returns at once. A pass never starts while another
    // runs: asked for meanwhile, it starts once that one has ended (one for any number of asks).
    void refresh();
    // Asks `app` to quit and samples again 1.2 s later.
    void quit(const AppUsage& app);

signals:
    void statsChanged();
    void appsChanged();
    void sortByCPUChanged();

private:
    void scheduleTick(unsigned generation);
    void sample();

    MemorySources sources_;
    Scheduler& scheduler_;
    MemoryStats stats_;
    std::vector<AppUsage> apps_;
    bool sortByCPU_ = false;
    bool live_ = false;
    // Tells the ticks of the current timer from those of a replaced or stopped one.
    unsigned timerGeneration_ = 0;
    OneRunAtATime sampling_;
};
