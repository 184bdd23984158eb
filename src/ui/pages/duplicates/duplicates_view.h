#pragma once
// The duplicates page: pick a folder and a minimum size, search it for identical files, and move
// the chosen copies to the Trash. In every group the oldest copy the user owns is marked
// "ORIGINAL" and kept: all other copies are ticked after a search, and the user's last unticked
// copy of a group cannot be ticked.
#include <QWidget>
#include <functional>
#include <string>

class BottomBar;
class DuplicateList;
class DuplicatesModel;
class EmptyState;
class PageHeader;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReasonLines;
class ReportBanner;
class ScanningView;
class SizePicker;
class StandardButton;

class DuplicatesView : public QWidget {
    Q_OBJECT
public:
    explicit DuplicatesView(QWidget* parent = nullptr);
    // A page on a model made elsewhere (a fake home in tests); the page takes it over.
    explicit DuplicatesView(DuplicatesModel* model, QWidget* parent = nullptr);

    DuplicatesModel& model() const { return *model_; }
    // How a file is shown in the file manager (the desktop's file manager by default).
    void setRevealer(std::function<void(const std::string& path)> reveal) { reveal_ = std::move(reveal); }

    // The page's parts.
    PageHeader* header() const { return header_; }
    StandardButton* folderButton() const { return folderButton_; }
    SizePicker* sizePicker() const { return sizePicker_; }
    QPushButton* searchButton() const { return searchButton_; }
    ReportBanner* reportBanner() const { return banner_; }
    // The files the last search could not compare, each with why; hidden when none or searching.
    ReasonLines* leftOutLines() const { return leftOut_; }
    ScanningView* scanningView() const { return scanning_; }
    EmptyState* emptyState() const { return empty_; }
    DuplicateList* list() const { return list_; }
    QLabel* summaryLabel() const { return summary_; }
    StandardButton* keepOriginalsButton() const { return keepOriginals_; }
    StandardButton* deselectAllButton() const { return deselectAll_; }
    QPushButton* deleteButton() const { return delete_; }
    // What the main area shows now: the scanning view, the empty state, or the results.
    QWidget* shownArea() const;
    QWidget* resultsArea() const { return results_; }

private:
    void buildHeader();
    QWidget* buildResults();
    void chooseFolder();
    void confirmDeletion();
    void showRoot();
    void showArea();
    void showReport();
    void showLeftOut();
    void showTotals();

    DuplicatesModel* model_;
    std::function<void(const std::string&)> reveal_;
    PageHeader* header_ = nullptr;
    StandardButton* folderButton_ = nullptr;
    SizePicker* sizePicker_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    ReportBanner* banner_ = nullptr;
    QWidget* leftOutBox_ = nullptr;
    ReasonLines* leftOut_ = nullptr;
    QStackedWidget* area_ = nullptr;
    ScanningView* scanning_ = nullptr;
    EmptyState* empty_ = nullptr;
    QWidget* results_ = nullptr;
    DuplicateList* list_ = nullptr;
    QLabel* summary_ = nullptr;
    StandardButton* keepOriginals_ = nullptr;
    StandardButton* deselectAll_ = nullptr;
    QPushButton* delete_ = nullptr;
};
