/*
 * Drives the performance page's sampling. start() samples once, then chains scheduler ticks tagged
 * with a generation number, so that stop() or a second start() silences older ticks. Each pass
 * reads the memory and application sources in a background job and publishes on the GUI thread. A
 * OneRunAtATime gate keeps passes from overlapping and queues at most one follow-up. Quitting an
 * application samples again after a delay.
 */
#include "models/performance/memory_model.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "models/common/background.h"
#include "models/common/scheduler.h"

namespace {

struct Sample {
    MemoryStats stats;
    std::vector<AppUsage> apps;
};

// Processor share as a sort key; an unreadable share sorts last instead of breaking the order.
double cpuKey(const AppUsage& app) {
    return std::isnan(app.cpu) ? -std::numeric_limits<double>::infinity() : app.cpu;
}

} // namespace

MemoryModel::MemoryModel(QObject* parent) : MemoryModel(MemorySources::system(), Scheduler::system(), parent) {}

MemoryModel::MemoryModel(MemorySources sources, Scheduler& scheduler, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), scheduler_(scheduler), stats_(sources_.memory()) {}

void MemoryModel::setSortByCPU(bool byCPU) {
    if (byCPU == sortByCPU_) return;
    sortByCPU_ = byCPU;
    emit sortByCPUChanged();
}

std::vector<AppUsage> MemoryModel::sorted() const {
    std::vector<AppUsage> list = apps_;
    if (sortByCPU_)
        std::stable_sort(list.begin(), list.end(),
                         [](const AppUsage& a, const AppUsage& b) { return cpuKey(a) > cpuKey(b); });
    return list;
}

std::uint64_t MemoryModel::maxRSS() const {
    if (apps_.empty()) return 1;
    return std::max_element(apps_.begin(), apps_.end(),
                            [](const AppUsage& a, const AppUsage& b) { return a.rss < b.rss; })
        ->rss;
}

void MemoryModel::start() {
    refresh();
    live_ = true;
    // Bumping the generation before scheduling makes any tick still pending from an earlier
    // start() return without refreshing, so only one chain of ticks stays alive.
    scheduleTick(++timerGeneration_);
}

void MemoryModel::stop() {
    live_ = false;
    // The generation is bumped as well as `live_` cleared, so a quick stop() then start() cannot
    // revive the old tick: it sees a different generation even though `live_` is true again.
    ++timerGeneration_;
}

void MemoryModel::scheduleTick(unsigned generation) {
    // The scheduler drops the tick once the model is gone.
    scheduler_.after(this, refreshInterval, [this, generation] {
        // A tick of a replaced or stopped chain returns here without rescheduling, which ends that
        // chain.
        if (!live_ || generation != timerGeneration_) return;
        refresh();
        scheduleTick(generation);
    });
}

void MemoryModel::refresh() {
    // Asked for by a tick, the page's appearance or a quit; a pass asked for while one runs comes
    // after it.
    if (sampling_.tryStart()) sample();
}

void MemoryModel::sample() {
    Background::run(this, JobPriority::Utility,
                    [memory = sources_.memory, apps = sources_.apps] { return Sample {memory(), apps(appLimit)}; },
                    [this](Sample taken) {
                        // Stats are announced before apps are replaced, so a listener to
                        // statsChanged still sees the previous application list.
                        stats_ = taken.stats;
                        emit statsChanged();
                        apps_ = std::move(taken.apps);
                        emit appsChanged();
                        // finish() tells whether another pass was asked for meanwhile; if so,
                        // exactly one more starts now.
                        if (sampling_.finish()) sample();
                    });
}

void MemoryModel::quit(const AppUsage& app) {
    sources_.quit(app);
    // The delayed refresh passes through the same gate, so it waits behind a pass already running.
    scheduler_.after(this, quitRefreshDelay, [this] { refresh(); });
}
