/*
 * Backs the uninstaller page. A background listing publishes the applications twice, first unsized
 * and then sized; each selection starts a numbered background leftover search; and uninstall()
 * moves the selection to the Trash without leaving the calling thread. Setters compare before
 * storing and emit only on a real change, and every change that can move the total to remove goes
 * through changingTotal. The uninstall counter and the uninstalled map let a listing begun before
 * an uninstall drop the bundle it saw, while the search number lets only the latest leftover
 * search publish.
 */
#include "models/uninstaller/uninstaller_model.h"

#include <QPointer>
#include <algorithm>
#include <thread>

#include "core/apps/app_inventory.h"
#include "core/apps/text_match.h"
#include "core/apps/uninstall.h"
#include "core/files/fs.h"
#include "models/common/background.h"
#include "models/common/notifier.h"

using namespace std::chrono_literals;

void UninstallerModel::Services::defaultPause(std::chrono::milliseconds duration) {
    std::this_thread::sleep_for(duration);
}

UninstallerModel::UninstallerModel(QObject* parent) : UninstallerModel(Services{}, parent) {}

UninstallerModel::UninstallerModel(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

std::vector<InstalledApp> UninstallerModel::filtered() const {
    if (search_.isEmpty()) return apps_;
    Text::CaseInsensitiveSearch finder(search_.toStdString());
    std::vector<InstalledApp> out;
    std::copy_if(apps_.begin(), apps_.end(), std::back_inserter(out),
                 [&](const InstalledApp& app) { return finder.foundIn(app.name); });
    return out;
}

qint64 UninstallerModel::totalToRemove() const {
    std::int64_t total = selected_ ? selected_->size : 0;
    for (const Leftover& leftover : leftovers_)
        if (leftover.selected) total = FS::saturatingAdd(total, leftover.size);
    return total;
}

// Compares the total before and after the change, so a change that leaves the sum alone, such as
// ticking a leftover of size 0, announces nothing.
void UninstallerModel::changingTotal(const std::function<void()>& change) {
    const qint64 before = totalToRemove();
    change();
    if (totalToRemove() != before) emit totalToRemoveChanged();
}

void UninstallerModel::setApps(std::vector<InstalledApp> apps) {
    if (apps == apps_) return;
    apps_ = std::move(apps);
    emit appsChanged();
    emit filteredChanged();
}

void UninstallerModel::setSearch(const QString& search) {
    if (search == search_) return;
    search_ = search;
    emit searchChanged();
    emit filteredChanged();
}

void UninstallerModel::setSelected(std::optional<InstalledApp> app) {
    if (app == selected_) return;
    changingTotal([&] { selected_ = std::move(app); });
    emit selectedChanged();
}

void UninstallerModel::setSkippedPlaces(std::vector<std::string> places) {
    if (places == skippedPlaces_) return;
    skippedPlaces_ = std::move(places);
    emit skippedPlacesChanged();
}

void UninstallerModel::setLeftovers(std::vector<Leftover> leftovers) {
    if (leftovers == leftovers_) return;
    changingTotal([&] { leftovers_ = std::move(leftovers); });
    emit leftoversChanged();
}

void UninstallerModel::setLeftoverSelected(const std::string& url, bool selected) {
    // Edits a copy and passes it through setLeftovers, so an unknown url leaves an equal list and
    // emits nothing, while a real change also announces the total.
    std::vector<Leftover> changed = leftovers_;
    for (Leftover& leftover : changed)
        if (leftover.url == url) leftover.selected = selected;
    setLeftovers(std::move(changed));
}

void UninstallerModel::setLoading(bool loading) {
    if (loading == loading_) return;
    loading_ = loading;
    emit loadingChanged();
}

void UninstallerModel::setLoadingLeftovers(bool loading) {
    if (loading == loadingLeftovers_) return;
    loadingLeftovers_ = loading;
    emit loadingLeftoversChanged();
}

void UninstallerModel::setReport(std::optional<CleanReport> report) {
    // A report is an event: each uninstall announces its own, even one equal to the last.
    if (!report && !report_) return;
    report_ = std::move(report);
    emit reportChanged();
}

void UninstallerModel::publishListing(std::vector<InstalledApp> apps, std::uint64_t begun) {
    // Example: a listing begun at count 2 drops a bundle uninstalled as number 3 while it ran, but
    // keeps one numbered 2 or less, since that bundle went before the listing started.
    std::erase_if(apps, [&](const InstalledApp& app) {
        auto gone = uninstalled_.find(app.url);
        return gone != uninstalled_.end() && gone->second > begun;
    });
    setApps(std::move(apps));
}

void UninstallerModel::load() {
    setLoading(true);
    QPointer<QObject> guard(this);
    // The uninstall count is captured as the listing begins, for publishListing to compare
    // against.
    Background::start(JobPriority::UserInitiated, [guard, roots = services_.roots, sizer = services_.sizer,
                                                   begun = uninstalls_] {
        std::vector<InstalledApp> apps = AppInventory::listApps(roots);
        // The list is shown at once; sizes follow when every bundle has been measured.
        Background::deliver(guard, [guard, apps, begun] {
            auto* self = static_cast<UninstallerModel*>(guard.data());
            self->publishListing(apps, begun);
            self->setLoading(false);
        });
        // The first delivery captured its own copy of apps before this loop, so the sizing here
        // changes only the copy that the second delivery takes.
        for (InstalledApp& app : apps) {
            app.size = sizer(app.url);
            app.measured = true;
        }
        Background::deliver(guard, [guard, apps, begun] {
            auto* self = static_cast<UninstallerModel*>(guard.data());
            self->publishListing(apps, begun);
            // The selection was taken from the unsized list, so it is swapped for its sized entry,
            // which moves totalToRemove; a selection no longer listed stays as it was.
            if (!self->selected_) return;
            auto sized = std::find_if(apps.begin(), apps.end(),
                                      [&](const InstalledApp& app) { return app.url == self->selected_->url; });
            if (sized != apps.end()) self->setSelected(*sized);
        });
    });
}

void UninstallerModel::select(std::optional<InstalledApp> app) {
    // Numbered first, so that any search still running for an earlier selection is recognised as
    // overtaken when it returns.
    const std::uint64_t search = ++leftoverSearch_;
    setSelected(app);
    // Everything shown for the previous selection, including the last report, is cleared before
    // the new search starts.
    setLeftovers({});
    setSkippedPlaces({});
    setReport(std::nullopt);
    if (!app) {
        setLoadingLeftovers(false);  // nothing is being searched for the selection any more
        return;
    }
    setLoadingLeftovers(true);
    struct Search {
        std::vector<Leftover> found;
        std::vector<std::string> skipped;
    };
    Background::run(this, JobPriority::UserInitiated,
        [app = *app, roots = services_.roots] {
            Search outcome;
            outcome.found = AppInventory::leftovers(app, roots, &outcome.skipped);
            return outcome;
        },
        [this, search, url = app->url](Search result) {
            // A search overtaken by a later selection neither publishes nor ends the loading state.
            if (search != leftoverSearch_) return;
            // The number alone is not enough: an uninstall clears the selection without starting a
            // new search, and the leftovers found then belong to nothing.
            if (selected_ && selected_->url == url) {
                setLeftovers(std::move(result.found));
                setSkippedPlaces(std::move(result.skipped));
            }
            setLoadingLeftovers(false);
        });
}

void UninstallerModel::uninstall() {
    if (!selected_) return;
    InstalledApp app = *selected_;
    // Uninstalled before the sizing job reached it: the report still counts what the bundle takes.
    if (!app.measured) app.size = services_.sizer(app.url);

    // A missing or blank bundle identifier is sent as "-".
    const bool hasID = app.bundleID && !Text::isBlank(*app.bundleID);
    // With no requestQuit service this test fails and nothing waits; the one-second pause happens
    // only when an instance was asked to quit.
    if (services_.requestQuit && services_.requestQuit(hasID ? *app.bundleID : std::string("-")))
        services_.pause(1000ms);

    Uninstall::Outcome outcome = Uninstall::moveToTrash(app, leftovers_, services_.roots);
    if (outcome.bundleMoved) {
        // The bundle takes the next uninstall number, so listings begun before it drop the bundle
        // when they publish.
        uninstalled_[app.url] = ++uninstalls_;
        std::vector<InstalledApp> remaining;
        std::copy_if(apps_.begin(), apps_.end(), std::back_inserter(remaining),
                     [&](const InstalledApp& listed) { return listed.url != app.url; });
        setApps(std::move(remaining));
        setSelected(std::nullopt);
        setLeftovers({});
    } else {
        // What went to the Trash is no longer there to be uninstalled; the rest stays as it was.
        std::vector<Leftover> remaining = leftovers_;
        std::erase_if(remaining, [&](const Leftover& leftover) {
            return std::find(outcome.movedLeftovers.begin(), outcome.movedLeftovers.end(), leftover.url) !=
                   outcome.movedLeftovers.end();
        });
        setLeftovers(std::move(remaining));
        emit revealRequested(app.url);
    }
    setReport(std::move(outcome.report));
    // The removal notice is posted whether or not the bundle moved, since leftovers may have gone.
    Notifier::shared().postFilesRemoved();
}
