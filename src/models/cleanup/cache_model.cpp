/*
 * Holds the cache page's state and runs scans and cleans as Background jobs whose results come
 * back on the GUI thread through the private setters, each of which emits its signal. The scanning
 * and cleaning flags keep at most one job under way: scan and clean return at once while either is
 * set. A clean works on a copy of the categories taken when it starts, so later switch changes do
 * not reach it, and it ends by starting a fresh scan.
 */
#include "models/cleanup/cache_model.h"

#include "core/junk/cache_scanner.h"
#include "core/junk/freeable.h"
#include "models/common/background.h"
#include "models/common/notifier.h"

CacheModel::CacheModel(QObject* parent) : QObject(parent) {}

CacheModel::CacheModel(SystemRoots roots, QObject* parent) : QObject(parent), roots_(std::move(roots)) {}

// Without given roots, the current roots are read on each call, so each job sees them as they are
// when it starts.
SystemRoots CacheModel::roots() const { return roots_ ? *roots_ : SystemRoots::current(); }

std::int64_t CacheModel::selectedTotal() const { return junk::freeable(categories_, true); }

bool CacheModel::selectsItems() const {
    for (const CleanCategory& category : categories_)
        if (category.selected && !category.items.empty()) return true;
    return false;
}

bool CacheModel::includesPermanent() const {
    for (const CleanCategory& category : categories_)
        if (category.selected && category.permanent && !category.items.empty()) return true;
    return false;
}

void CacheModel::setSelected(const std::string& id, bool selected) {
    for (CleanCategory& category : categories_) {
        if (category.id != id) continue;
        // An unchanged switch emits nothing, and only the first category with the id is touched.
        if (category.selected == selected) return;
        category.selected = selected;
        emit categoriesChanged();
        return;
    }
}

void CacheModel::setCategories(std::vector<CleanCategory> categories) {
    categories_ = std::move(categories);
    emit categoriesChanged();
}

void CacheModel::setScanning(bool scanning) {
    if (scanning == scanning_) return;
    scanning_ = scanning;
    emit scanningChanged();
}

void CacheModel::setCleaning(bool cleaning) {
    if (cleaning == cleaning_) return;
    cleaning_ = cleaning;
    emit cleaningChanged();
}

void CacheModel::setReport(std::optional<CleanReport> report) {
    // A report is an event: each clean announces its own, even one equal to the last.
    if (!report && !report_) return;
    report_ = std::move(report);
    emit reportChanged();
}

void CacheModel::scan() {
    if (scanning_ || cleaning_) return;
    setScanning(true);
    setReport(std::nullopt);
    Background::run(this, JobPriority::UserInitiated,
        [roots = roots()] { return CacheScanner::scan(std::nullopt, roots); },
        [this](std::vector<CleanCategory> found) {
            setCategories(std::move(found));
            setScanning(false);
        });
}

void CacheModel::clean() {
    if (scanning_ || cleaning_) return;
    setCleaning(true);
    Background::run(this, JobPriority::UserInitiated,
        [chosen = categories_, roots = roots()] {
            CleanReport report = CacheScanner::clean(chosen, roots);
            // Told from here, so that a page closed during the clean still updates the figures.
            Notifier::shared().postFilesRemoved();
            return report;
        },
        [this](CleanReport outcome) {
            setReport(outcome);
            // Cleaning is cleared before scan(), which would otherwise return without scanning.
            setCleaning(false);
            scan();
            // scan() has just cleared the report; setting it again keeps it shown through the new
            // scan.
            setReport(std::move(outcome));
        });
}
