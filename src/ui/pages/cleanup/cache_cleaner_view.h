#pragma once
// The junk-cleaner page: measures the six junk categories on request, lists them with a switch
// each and cleans the chosen ones after a confirmation that says whether the Trash is emptied
// for good. The page owns its model; nothing of it outlives the page.
#include <QWidget>
#include <functional>
#include <string>

#include "platform/system_roots.h"

class ActivitySpinner;
class CacheModel;
class CategoryList;
class EmptyState;
class FullDiskAccessBanner;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReportBanner;
class ScanningView;

class CacheCleanerView : public QWidget {
    Q_OBJECT
public:
    // The page on the real home and Trash.
    explicit CacheCleanerView(QWidget* parent = nullptr);
    // The page on the given home and Trash (tests).
    explicit CacheCleanerView(SystemRoots roots, QWidget* parent = nullptr);

    CacheModel* model() const { return model_; }
    // Shows an item in the file manager; the desktop's by default (tests record instead).
    void setRevealAction(std::function<void(const std::string& path)> reveal);

    QPushButton* analyseButton() const { return analyse_; }
    QPushButton* cleanButton() const { return clean_; }
    FullDiskAccessBanner* accessBanner() const { return access_; }
    ReportBanner* reportBanner() const { return report_; }
    // Whether the report banner is part of the page (it is hidden without a report).
    bool showsReport() const;
    EmptyState* emptyState() const { return empty_; }
    ScanningView* scanningView() const { return scanning_; }
    CategoryList* categoryList() const { return list_; }
    // The content shown under the banners: the empty state, the scanning view or the results.
    QWidget* currentContent() const;
    QWidget* resultsView() const { return results_; }
    QString selectionText() const;
    ActivitySpinner* cleaningSpinner() const { return spinner_; }

    // Asks to clean what is selected; cleans when the user confirms.
    void confirmClean();

private:
    CacheCleanerView(CacheModel* model, QWidget* parent);
    QWidget* buildResults();
    void showState();
    void showReport();
    void showCategories();

    CacheModel* model_;
    std::function<void(const std::string&)> reveal_;
    QPushButton* analyse_;
    FullDiskAccessBanner* access_;
    QWidget* reportSlot_;
    ReportBanner* report_;
    QStackedWidget* content_;
    EmptyState* empty_;
    ScanningView* scanning_;
    QWidget* results_;
    CategoryList* list_;
    QLabel* selection_;
    ActivitySpinner* spinner_;
    QPushButton* clean_;
};
