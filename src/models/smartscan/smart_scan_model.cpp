/*
 * Runs the smart scan as a chain. start() bumps a run number; each measurement then runs in a
 * background job, publishes its result, and after a scheduler pause marks its step done and starts
 * the next; a final pause switches to the results. Every callback checks its run number, so
 * start(), clean() or reset() cancel a scan in flight by bumping it. Every write goes through
 * publish(), which announces the field and then signals the derived sizes and the Trash flag only
 * when they change. clean() captures the switches, does all the work in one background job, then
 * tells the shared monitor and the model.
 */
#include "models/smartscan/smart_scan_model.h"

#include <QCoreApplication>
#include <QPointer>
#include <type_traits>
#include <unistd.h>

#include "core/files/freed_bytes.h"
#include "core/files/fs.h"
#include "core/junk/freeable.h"
#include "core/sampling/proc_list.h"
#include "core/snapshot/snapshotter.h"
#include "models/common/background.h"
#include "models/common/scheduler.h"
#include "models/monitor/system_monitor.h"
#include "models/smartscan/smart_scan_work.h"

namespace {

// `progress` once each step is marked done.
constexpr double progressAfter[] = {0.4, 0.6, 0.8, 1.0};

// What cleaning `junk` and emptying `trash`, each when asked, would free together: data linked
// between the two counts once, as the clean's Trash step frees it.
std::int64_t freedTogether(const std::vector<CleanCategory>& junk, bool withJunk,
                           const std::optional<junk::TrashContents>& trash, bool withTrash) {
    FS::FreedBytes freed;
    if (withJunk)
        for (const CleanCategory& category : junk) junk::wouldGo(freed, category.items);
    // An unreadable Trash (nullopt) adds nothing, even when it is asked for.
    if (withTrash && trash) junk::wouldGo(freed, trash->items);
    return freed.bytes();
}

} // namespace

const std::vector<SmartScanModel::Step>& SmartScanModel::stepTable() {
    // Built once; start() copies it, so every scan begins with no step done.
    static const std::vector<Step> table = {
        {0, "Fichiers inutiles", "doc.badge.gearshape", false},
        {1, "Corbeille", "trash", false},
        {2, "Services au démarrage", "power", false},
        {3, "Mémoire et applis", "memorychip", false},
    };
    return table;
}

SmartScanModel::Sources SmartScanModel::Sources::system() {
    Sources sources;
    sources.roots = [] { return SystemRoots::current(); };
    sources.apps = [](int limit) { return ProcList::apps(limit, SystemRoots::current()); };
    sources.memory = [] { return MemoryStats::current(SystemRoots::current()); };
    sources.monitor = &SystemMonitor::shared();
    sources.scheduler = &Scheduler::system();
    return sources;
}

SmartScanModel::SmartScanModel(QObject* parent) : SmartScanModel(Sources::system(), parent) {}

SmartScanModel::SmartScanModel(Sources sources, QObject* parent) : QObject(parent), sources_(std::move(sources)) {
    // Whatever a caller leaves out is the real one.
    const bool anyMissing = !sources_.roots || !sources_.apps || !sources_.memory;
    if (anyMissing) {
        // Sources::system() is built only when something is missing, since building it creates the
        // shared monitor.
        Sources real = Sources::system();
        if (!sources_.roots) sources_.roots = real.roots;
        if (!sources_.apps) sources_.apps = real.apps;
        if (!sources_.memory) sources_.memory = real.memory;
    }
    if (!sources_.scheduler) sources_.scheduler = &Scheduler::system();
}

std::optional<std::int64_t> SmartScanModel::trashSize() const {
    return trash_ ? std::optional(trash_->size) : std::nullopt;
}

std::int64_t SmartScanModel::junkSize() const { return junk::freeable(junk_, false); }

bool SmartScanModel::trashToEmpty() const { return trash_ && !trash_->isEmpty(); }

// For example, the switch on with a readable but empty Trash gives false.
bool SmartScanModel::emptiesTrash() const { return includeTrash_ && trashToEmpty(); }

std::int64_t SmartScanModel::foundSize() const { return freedTogether(junk_, true, trash_, true); }

// Unlike foundSize, this follows the switches: with includeJunk off and the Trash emptied, only
// the Trash is counted.
std::int64_t SmartScanModel::toClean() const { return freedTogether(junk_, includeJunk_, trash_, emptiesTrash()); }

template <typename T>
void SmartScanModel::publish(T& field, std::type_identity_t<T> value, void (SmartScanModel::*changed)()) {
    // The field is assigned and announced even when its value is equal; only the derived values
    // are compared.
    field = std::move(value);
    emit(this->*changed)();
    publishDerived();
}

void SmartScanModel::publishDerived() {
    // Each derived value is compared with its last announced copy; for example, a first scan
    // finding no junk (size 0) emits no junkSizeChanged, since the announced copy starts at 0.
    if (const std::int64_t size = junkSize(); size != announcedJunkSize_) {
        announcedJunkSize_ = size;
        emit junkSizeChanged();
    }
    if (const std::int64_t total = toClean(); total != announcedToClean_) {
        announcedToClean_ = total;
        emit toCleanChanged();
    }
    if (const bool empties = emptiesTrash(); empties != announcedEmptiesTrash_) {
        announcedEmptiesTrash_ = empties;
        emit emptiesTrashChanged();
    }
}

void SmartScanModel::setIncludeJunk(bool include) {
    // Since publish always emits, this early return is what keeps an unchanged switch silent.
    if (include == includeJunk_) return;
    publish(includeJunk_, include, &SmartScanModel::includeJunkChanged);
}

void SmartScanModel::setIncludeTrash(bool include) {
    if (include == includeTrash_) return;
    publish(includeTrash_, include, &SmartScanModel::includeTrashChanged);
}

void SmartScanModel::start() {
    // Bumping the run first makes every callback still pending from an earlier scan return without
    // publishing.
    const int run = ++scanRun_;
    // Only the step list and the progress start over; the results keep the last scan's values
    // until their step measures them anew, and the switches keep the user's choices.
    publish(steps_, stepTable(), &SmartScanModel::stepsChanged);
    publish(progress_, 0.0, &SmartScanModel::progressChanged);
    publish(phase_, Phase::scanning, &SmartScanModel::phaseChanged);
    measureJunk(run);
}

// Each measurement runs in a background job of its own, one after another; its result is
// published before the pause, so it is on screen before its step is marked done.
void SmartScanModel::measureJunk(int run) {
    Background::run(this, JobPriority::UserInitiated,
                    [roots = sources_.roots()] { return SmartScanWork::scanJunk(roots); },
                    [this, run](std::vector<CleanCategory> junk) {
                        // A result from a scan that was restarted, cleaned or reset is dropped
                        // here, which also ends that chain.
                        if (run != scanRun_) return;
                        publish(junk_, std::move(junk), &SmartScanModel::junkChanged);
                        pauseThenMark(run, 0, [this, run] { measureTrash(run); });
                    });
}

void SmartScanModel::measureTrash(int run) {
    Background::run(this, JobPriority::UserInitiated,
                    [roots = sources_.roots()] { return junk::trashContents(roots); },
                    [this, run](std::optional<junk::TrashContents> trash) {
                        if (run != scanRun_) return;
                        publish(trash_, std::move(trash), &SmartScanModel::trashSizeChanged);
                        pauseThenMark(run, 1, [this, run] { measureStartup(run); });
                    });
}

void SmartScanModel::measureStartup(int run) {
    Background::run(this, JobPriority::UserInitiated,
                    [roots = sources_.roots()] { return SmartScanWork::startupCount(roots); },
                    [this, run](int count) {
                        if (run != scanRun_) return;
                        publish(startupCount_, count, &SmartScanModel::startupCountChanged);
                        pauseThenMark(run, 2, [this, run] { measureMemory(run); });
                    });
}

void SmartScanModel::measureMemory(int run) {
    // Only the application listing runs in the background; the memory snapshot is taken on the GUI
    // thread once the applications arrive.
    Background::run(this, JobPriority::UserInitiated, [apps = sources_.apps] { return apps(measuredApps); },
                    [this, run](std::vector<AppUsage> heaviest) {
                        if (run != scanRun_) return;
                        publish(memory_, sources_.memory(), &SmartScanModel::memoryChanged);
                        publish(topApp_, SmartScanWork::heaviestOwnApp(heaviest, ::getpid()),
                                &SmartScanModel::topAppChanged);
                        // The last step adds resultsPause to stepPause, so the results appear
                        // about 850 ms after the memory figures are published.
                        pauseThenMark(run, 3, [this, run] {
                            sources_.scheduler->after(this, resultsPause, [this, run] { showResults(run); });
                        });
                    });
}

void SmartScanModel::pauseThenMark(int run, int step, std::function<void()> next) {
    sources_.scheduler->after(this, stepPause, [this, run, step, next = std::move(next)] {
        // Checked again after the pause, since a new scan, a clean or a reset can arrive while the
        // timer waits.
        if (run != scanRun_) return;
        mark(step, progressAfter[step]);
        next();
    });
}

void SmartScanModel::mark(int step, double progress) {
    // Ignores an out-of-range step, and any step while `steps_` is still empty before the first
    // start().
    if (step < 0 || std::size_t(step) >= steps_.size()) return;
    std::vector<Step> marked = steps_;
    marked[std::size_t(step)].done = true;
    // The steps are published before the progress, so a listener to progressChanged already sees
    // the step done.
    publish(steps_, std::move(marked), &SmartScanModel::stepsChanged);
    publish(progress_, progress, &SmartScanModel::progressChanged);
}

void SmartScanModel::showResults(int run) {
    if (run != scanRun_) return;
    publish(phase_, Phase::results, &SmartScanModel::phaseChanged);
    Snapshotter::markResultsReady();
}

void SmartScanModel::clean() {
    ++scanRun_;  // a scan still running publishes nothing more
    publish(phase_, Phase::cleaning, &SmartScanModel::phaseChanged);

    // The switches count as they stand now; changing them later does not change this clean.
    std::vector<CleanCategory> chosen = includeJunk_ ? junk_ : std::vector<CleanCategory>{};
    // Read here on the GUI thread, since emptiesTrash reads `trash_` and `includeTrash_`, which
    // the job must not touch.
    const bool emptyTrash = emptiesTrash();
    const SystemRoots roots = sources_.roots();
    // QPointers let the delivery see whether the model or the monitor was destroyed while the
    // clean ran.
    const QPointer<SmartScanModel> self(this);
    const QPointer<SystemMonitor> monitor(sources_.monitor);

    Background::start(JobPriority::UserInitiated, [chosen = std::move(chosen), emptyTrash, roots, self, monitor] {
        // Both steps write into one report, and the Trash step gets the Trash contents as the junk
        // step found them beforehand.
        const SmartScanWork::JunkOutcome junk = SmartScanWork::cleanJunk(chosen, emptyTrash, roots);
        CleanReport report = junk.report;
        if (emptyTrash) SmartScanWork::emptyTrash(roots, junk.trashBefore, report);
        // The clean runs to its end even when the page has gone meanwhile: the user asked for all
        // of it. Only the publishing needs the model.
        Background::deliver(QCoreApplication::instance(), [report = std::move(report), self, monitor]() mutable {
            if (monitor) {
                // The monitor is told first, so the early return for a destroyed model never skips
                // it.
                monitor->markCleaned(report);
                monitor->refreshSlow();
            }
            if (!self) return;
            // The report is published before the phase, so a view reacting to Phase::done already
            // reads the new report.
            self->publish(self->report_, std::move(report), &SmartScanModel::reportChanged);
            self->publish(self->phase_, Phase::done, &SmartScanModel::phaseChanged);
        });
    });
}

void SmartScanModel::reset() {
    // Bumping the run drops any scan callbacks still pending.
    ++scanRun_;
    publish(phase_, Phase::idle, &SmartScanModel::phaseChanged);
}
