/*
 * Keeps the monitor's published figures current. A fast timer re-reads disk, memory and CPU on the
 * monitor's thread and starts a background sample of the heaviest apps. A slow timer measures junk
 * and Trash in background jobs. Each raw figure is published with its signal, and the disk ratio
 * and health score derived from them are recomputed afterwards and announced only when they move.
 * Quick clean and emptying the Trash run in the background, publish their reports and refresh the
 * figures; a quick clean also records the clean date unless every item failed.
 */
#include "models/monitor/system_monitor.h"

#include <QCoreApplication>
#include <QPointer>

#include "core/health/health_score.h"
#include "core/junk/quick_clean.h"
#include "models/common/background.h"
#include "models/common/notifier.h"
#include "models/monitor/last_cleaned_store.h"
#include "models/monitor/monitor_work.h"

namespace {

// Dates are stored to the millisecond; the published date is the one that is stored.
Date toStoredPrecision(Date when) { return std::chrono::time_point_cast<std::chrono::milliseconds>(when); }

} // namespace

SystemMonitor::SystemMonitor(MonitorSources sources, QObject* parent)
    : QObject(parent), sources_(std::move(sources)), lastCleaned_(LastCleaned::load()) {
    // The baselines are taken before any refresh, so publishDerived announces only a move away
    // from the figures at construction.
    announcedRatio_ = diskUsedRatio();
    announcedScore_ = healthScore();
    // What the pages remove leaves the junk and Trash figures behind, as the monitor's own cleans
    // do: a running monitor measures them again at once.
    connect(&Notifier::shared(), &Notifier::filesRemoved, this, [this] {
        // A monitor that has not started ignores removals; start measures everything anyway.
        if (isStarted()) refreshSlow();
    });
}

SystemMonitor& SystemMonitor::shared() {
    // A function-local static, so the monitor is built once, on the first call, and never deleted.
    static SystemMonitor* instance = [] {
        auto* monitor = new SystemMonitor(MonitorSources::system());  // lives for the whole process
        // Its timers and deliveries belong on the GUI thread, whichever thread asked first.
        if (QCoreApplication* app = QCoreApplication::instance()) monitor->moveToThread(app->thread());
        return monitor;
    }();
    return *instance;
}

std::optional<std::int64_t> SystemMonitor::trashSize() const {
    // An unreadable Trash gives no size rather than zero.
    return trash_ ? std::optional(trash_->size) : std::nullopt;
}

double SystemMonitor::diskUsedRatio() const { return Health::diskUsedRatio(diskTotal_, diskFree_); }

int SystemMonitor::healthScore() const { return Health::score({diskTotal_, diskFree_, memory_, junkSize_}); }

template <typename T>
void SystemMonitor::publish(T& field, std::type_identity_t<T> value, void (SystemMonitor::*changed)()) {
    field = std::move(value);
    emit(this->*changed)();
}

void SystemMonitor::publishDerived() {
    // The derived figures are compared with the last announced ones, since publish overwrites the
    // raw fields every time.
    if (const double ratio = diskUsedRatio(); ratio != announcedRatio_) {
        announcedRatio_ = ratio;
        emit diskUsedRatioChanged();
    }
    if (const int score = healthScore(); score != announcedScore_) {
        announcedScore_ = score;
        emit healthScoreChanged();
    }
}

void SystemMonitor::start() {
    // A started monitor returns at once, so no second pair of timers is made.
    if (isStarted()) return;
    // The first figures are read at once, not after a full interval.
    refreshFast();
    refreshSlow();
    // The timers are children of the monitor, so they are deleted with it.
    fastTimer_ = new QTimer(this);
    fastTimer_->setInterval(fastInterval);
    connect(fastTimer_, &QTimer::timeout, this, &SystemMonitor::refreshFast);
    fastTimer_->start();
    slowTimer_ = new QTimer(this);
    slowTimer_->setInterval(slowInterval);
    connect(slowTimer_, &QTimer::timeout, this, &SystemMonitor::refreshSlow);
    slowTimer_->start();
}

void SystemMonitor::refreshFast() {
    const FS::DiskSpace space = sources_.diskSpace();
    publish(diskTotal_, space.total, &SystemMonitor::diskTotalChanged);
    publish(diskFree_, space.free, &SystemMonitor::diskFreeChanged);
    publish(memory_, sources_.memory(), &SystemMonitor::memoryChanged);
    publish(cpu_, sampleCPU(), &SystemMonitor::cpuChanged);
    publishDerived();

    // The apps are sampled only when appSampling_ lets a sample start; finish() decides, when a
    // sample ends, whether another follows at once.
    if (appSampling_.tryStart()) sampleApps();
}

void SystemMonitor::sampleApps() {
    // The job captures a copy of the apps function, not the monitor, so the background thread does
    // not touch the monitor.
    Background::run(this, JobPriority::Utility, [apps = sources_.apps] { return apps(topAppsLimit); },
                    [this](std::vector<AppUsage> heaviest) {
                        publish(topApps_, std::move(heaviest), &SystemMonitor::topAppsChanged);
                        if (appSampling_.finish()) sampleApps();
                    });
}

double SystemMonitor::sampleCPU() {
    const std::optional<CpuTicks> now = sources_.cpuTicks();
    // An unreadable sample keeps the last published load and leaves previousTicks_ as it was.
    if (!now) return cpu_;
    // The first readable sample has no baseline and gives 0. Each later one is the busy share
    // between the last two samples.
    const double busy = previousTicks_ ? CpuLoad::busyFraction(*previousTicks_, *now) : 0.0;
    previousTicks_ = now;
    return busy;
}

void SystemMonitor::refreshSlow() {
    // Several may run at once (start, the timer, after every removal). Figures that come in after
    // those of a refresh started later are dropped: they may predate a removal it saw.
    const std::uint64_t started = ++slowRefreshesStarted_;
    Background::run(this, JobPriority::Utility,
                    [roots = sources_.roots(), measure = sources_.slowFigures] { return measure(roots); },
                    [this, started](MonitorWork::SlowFigures figures) {
                        if (started < slowRefreshPublished_) return;
                        slowRefreshPublished_ = started;
                        publish(junkSize_, figures.junk, &SystemMonitor::junkSizeChanged);
                        publish(trash_, std::move(figures.trash), &SystemMonitor::trashSizeChanged);
                        publishDerived();
                    });
}

void SystemMonitor::quickClean() {
    // While a quick clean is running, another request does nothing.
    if (quickCleaning_) return;
    publish(quickCleaning_, true, &SystemMonitor::quickCleaningChanged);
    Background::run(this, JobPriority::UserInitiated, [roots = sources_.roots()] { return QuickClean::run(roots); },
                    [this](CleanReport report) {
                        publish(quickCleaning_, false, &SystemMonitor::quickCleaningChanged);
                        publish(lastQuickReport_, report, &SystemMonitor::lastQuickReportChanged);
                        // The date is marked first, then both refreshes run so the page shows what
                        // the clean freed.
                        markCleaned(report);
                        refreshFast();
                        refreshSlow();
                    });
}

void SystemMonitor::markCleaned() {
    publish(lastCleaned_, toStoredPrecision(std::chrono::system_clock::now()),
            &SystemMonitor::lastCleanedChanged);
    // The stored value is the one just published, already rounded to milliseconds, so a later load
    // gives the same date.
    LastCleaned::store(*lastCleaned_);
}

void SystemMonitor::markCleaned(const CleanReport& report) {
    // For example, a count of 0 with two errors leaves the date alone, while a count of 0 with no
    // errors still marks it.
    const bool everyItemFailed = report.count == 0 && !report.errors.empty();
    if (!everyItemFailed) markCleaned();
}

void SystemMonitor::emptyTrash() {
    QPointer<QObject> guard(this);
    // The job captures the guard and copied roots, not a raw pointer to the monitor.
    Background::start(JobPriority::UserInitiated, [guard, roots = sources_.roots()] {
        CleanReport report = MonitorWork::emptyTrash(roots);
        Background::deliver(guard, [guard, report = std::move(report)] {
            auto* monitor = static_cast<SystemMonitor*>(guard.data());
            monitor->publish(monitor->lastTrashReport_, report, &SystemMonitor::lastTrashReportChanged);
            // Both refreshes follow so that the Trash size and the free disk space show the
            // emptying.
            monitor->refreshSlow();
            monitor->refreshFast();
        });
    });
}
