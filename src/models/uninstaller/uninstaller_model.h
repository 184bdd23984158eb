#pragma once
// The uninstaller page's model: the installed applications with a search filter, the selected
// application with its leftovers, the loading flags and the outcome of the last uninstall.
// Published properties are read and written on the GUI thread only.
#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "core/apps/installed_app.h"
#include "core/apps/leftover.h"
#include "core/files/clean_report.h"
#include "core/files/fs.h"
#include "platform/system_roots.h"

class UninstallerModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::vector<InstalledApp> apps READ apps NOTIFY appsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(std::optional<InstalledApp> selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(std::vector<Leftover> leftovers READ leftovers WRITE setLeftovers NOTIFY leftoversChanged)
    Q_PROPERTY(std::vector<std::string> skippedPlaces READ skippedPlaces NOTIFY skippedPlacesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadingLeftovers READ loadingLeftovers NOTIFY loadingLeftoversChanged)
    Q_PROPERTY(std::optional<CleanReport> report READ report NOTIFY reportChanged)
    Q_PROPERTY(std::vector<InstalledApp> filtered READ filtered NOTIFY filteredChanged)
    Q_PROPERTY(qint64 totalToRemove READ totalToRemove NOTIFY totalToRemoveChanged)

public:
    // What the model reaches outside itself; tests replace each piece.
    struct Services {
        SystemRoots roots = SystemRoots::current();
        // Asks the first running instance with this bundle identifier to quit and tells whether
        // there was one. Empty when the system has no running-application service, as here:
        // application bundles do not run on this system, so nothing is ever asked to quit.
        std::function<bool(const std::string& bundleID)> requestQuit;
        // Blocks the calling thread, giving an application that was asked to quit time to do so.
        std::function<void(std::chrono::milliseconds)> pause = defaultPause;
        static void defaultPause(std::chrono::milliseconds duration);
        // Measures a bundle on disk; called from the sizing job and at uninstall time.
        std::function<std::int64_t(const std::string& path)> sizer = FS::size;
    };

    explicit UninstallerModel(QObject* parent = nullptr);
    explicit UninstallerModel(Services services, QObject* parent = nullptr);

    const std::vector<InstalledApp>& apps() const { return apps_; }
    const QString& search() const { return search_; }
    const std::optional<InstalledApp>& selected() const { return selected_; }
    const std::vector<Leftover>& leftovers() const { return leftovers_; }
    // The places the latest leftover search left out, each as a French line saying why
    // (AppInventory::leftovers); empty while searching and without a selection.
    const std::vector<std::string>& skippedPlaces() const { return skippedPlaces_; }
    bool loading() const { return loading_; }
    bool loadingLeftovers() const { return loadingLeftovers_; }
    const std::optional<CleanReport>& report() const { return report_; }

    // `apps` itself for an empty search, else the applications whose name contains it
    // (localized, case-insensitive), in `apps` order.
    std::vector<InstalledApp> filtered() const;
    // The selected application's size plus the sizes of the selected leftovers.
    qint64 totalToRemove() const;

    void setSearch(const QString& search);
    void setLeftovers(std::vector<Leftover> leftovers);
    // Ticks or unticks the leftover at `url`.
    void setLeftoverSelected(const std::string& url, bool selected);

    // Lists the applications in the background, publishes them, then publishes them sized.
    void load();
    // Selects an application (or none) and searches its leftovers in the background.
    void select(std::optional<InstalledApp> app);
    // Moves the selected leftovers and then the selected application to the Trash; sets `report`
    // and announces the removal (Notifier::filesRemoved). When the bundle stays, so does the
    // selection, less the leftovers that went.
    void uninstall();

signals:
    void appsChanged();
    void searchChanged();
    void selectedChanged();
    void leftoversChanged();
    void skippedPlacesChanged();
    void loadingChanged();
    void loadingLeftoversChanged();
    void reportChanged();
    void filteredChanged();
    void totalToRemoveChanged();
    // The bundle at `path` could not be moved: the file manager should show it to the user.
    void revealRequested(const std::string& path);

private:
    void setApps(std::vector<InstalledApp> apps);
    // Publishes a listing begun when `uninstalls_` was `begun`, without the applications
    // uninstalled since: the listing may have seen them before they went.
    void publishListing(std::vector<InstalledApp> apps, std::uint64_t begun);
    void setSelected(std::optional<InstalledApp> app);
    void setSkippedPlaces(std::vector<std::string> places);
    void setLoading(bool loading);
    void setLoadingLeftovers(bool loading);
    void setReport(std::optional<CleanReport> report);
    // Runs a change that may move `totalToRemove` and announces it when it did.
    void changingTotal(const std::function<void()>& change);

    Services services_;
    std::vector<InstalledApp> apps_;
    QString search_;
    std::optional<InstalledApp> selected_;
    std::vector<Leftover> leftovers_;
    std::vector<std::string> skippedPlaces_;
    bool loading_ = false;
    bool loadingLeftovers_ = false;
    std::optional<CleanReport> report_;
    // Counts the bundles moved to the Trash; each moved bundle keeps the count it brought.
    std::uint64_t uninstalls_ = 0;
    std::map<std::string, std::uint64_t> uninstalled_;
    // Numbers the leftover searches; only the latest one publishes and ends the loading state.
    std::uint64_t leftoverSearch_ = 0;
};
