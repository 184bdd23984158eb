#pragma once
// The junk-cleaner page's model: the six measured junk categories with the user's choices, the
// scanning and cleaning flags and the outcome of the page's last clean.
// Published properties are read and written on the GUI thread only; each write is announced.
#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/clean_report.h"
#include "core/junk/clean_category.h"
#include "platform/system_roots.h"

class CacheModel : public QObject {
    Q_OBJECT
    // The last scan's categories in table order, with the user's switches in their `selected`.
    Q_PROPERTY(std::vector<CleanCategory> categories READ categories NOTIFY categoriesChanged)
    Q_PROPERTY(bool scanning READ scanning NOTIFY scanningChanged)
    Q_PROPERTY(bool cleaning READ cleaning NOTIFY cleaningChanged)
    // The outcome of this page's last clean; absent from the next press of "Analyser".
    Q_PROPERTY(std::optional<CleanReport> report READ report NOTIFY reportChanged)
    // These follow `categories`.
    Q_PROPERTY(std::int64_t selectedTotal READ selectedTotal NOTIFY categoriesChanged)
    Q_PROPERTY(bool selectsItems READ selectsItems NOTIFY categoriesChanged)
    Q_PROPERTY(bool includesPermanent READ includesPermanent NOTIFY categoriesChanged)

public:
    // Works on the real home and Trash, read anew for each scan and clean.
    explicit CacheModel(QObject* parent = nullptr);
    // Works on the given home and Trash (tests).
    explicit CacheModel(SystemRoots roots, QObject* parent = nullptr);

    const std::vector<CleanCategory>& categories() const { return categories_; }
    bool scanning() const { return scanning_; }
    bool cleaning() const { return cleaning_; }
    const std::optional<CleanReport>& report() const { return report_; }

    // What cleaning the selected categories would free (junk::freeable), as the report counts it.
    std::int64_t selectedTotal() const;
    // Whether a selected category has items: a clean would remove something, if only entries of
    // the Trash that hold nothing and add no bytes.
    bool selectsItems() const;
    // Whether the next clean deletes something for good: a selected permanent category with items.
    bool includesPermanent() const;

    // The switch of the category `id`; an unknown id changes nothing.
    void setSelected(const std::string& id, bool selected);

    // Measures all six categories in the background, then publishes them with their default
    // choices. Ignored while a scan or a clean is under way.
    void scan();
    // Cleans the categories as they are now in the background, publishes the report and scans
    // again; the report stays through that scan. Ignored while a scan or a clean is under way.
    // Announces the removal (Notifier::filesRemoved) once the clean has run.
    void clean();

signals:
    void categoriesChanged();
    void scanningChanged();
    void cleaningChanged();
    void reportChanged();

private:
    SystemRoots roots() const;
    void setCategories(std::vector<CleanCategory> categories);
    void setScanning(bool scanning);
    void setCleaning(bool cleaning);
    void setReport(std::optional<CleanReport> report);

    std::optional<SystemRoots> roots_;
    std::vector<CleanCategory> categories_;
    bool scanning_ = false;
    bool cleaning_ = false;
    std::optional<CleanReport> report_;
};
