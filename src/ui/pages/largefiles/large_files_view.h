#pragma once
// The large-files page: choose a folder and a size threshold, walk the folder in the background,
// list what was found in a table, reveal files in the file manager and move the selected ones
// to the Trash after a confirmation, then say how it went in a banner.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/largefiles/large_files_model.h"
#include "platform/system_roots.h"

class EmptyState;
class FileTable;
class PageHeader;
class QLabel;
class QPushButton;
class QStackedWidget;
class ReportBanner;
class ScanningView;
class ThresholdPicker;

class LargeFilesView : public QWidget {
    Q_OBJECT
public:
    // What the page reaches outside itself; tests replace each piece.
    struct Services {
        SystemRoots roots = SystemRoots::current();
        std::function<void(const std::vector<std::string>& paths)> reveal;  // the file manager by default
        std::function<std::optional<std::string>(const std::string& start, QWidget* parent)> pickFolder;  // the folder chooser by default
    };

    explicit LargeFilesView(QWidget* parent = nullptr);
    explicit LargeFilesView(Services services, QWidget* parent = nullptr);

    LargeFilesModel& model() { return *model_; }

    PageHeader* header() const { return header_; }
    QPushButton* folderButton() const { return folderButton_; }
    ThresholdPicker* thresholdPicker() const { return threshold_; }
    QPushButton* scanButton() const { return scanButton_; }
    ReportBanner* banner() const { return banner_; }
    // The main area shows exactly one of these three.
    QWidget* shownMainArea() const;
    ScanningView* scanningView() const { return scanning_; }
    EmptyState* emptyState() const { return empty_; }
    QWidget* resultsArea() const { return results_; }
    FileTable* table() const { return table_; }
    QLabel* summaryLabel() const { return summary_; }
    QPushButton* revealButton() const { return revealButton_; }
    QPushButton* trashButton() const { return trashButton_; }

    // Asks "Mettre N fichier(s) à la Corbeille ?" and moves the selection on the user's yes.
    void confirmTrash();

private:
    void build();
    void connectModel();
    void chooseFolder();
    void revealSelection();
    void showRoot();
    void showReport();
    void showMainArea();
    void showFiles();
    void showSelection();

    Services services_;
    LargeFilesModel* model_;
    bool confirming_ = false;

    PageHeader* header_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    ThresholdPicker* threshold_ = nullptr;
    QPushButton* scanButton_ = nullptr;
    ReportBanner* banner_ = nullptr;
    QStackedWidget* main_ = nullptr;
    ScanningView* scanning_ = nullptr;
    EmptyState* empty_ = nullptr;
    QWidget* results_ = nullptr;
    FileTable* table_ = nullptr;
    QLabel* summary_ = nullptr;
    QPushButton* revealButton_ = nullptr;
    QPushButton* trashButton_ = nullptr;
};
