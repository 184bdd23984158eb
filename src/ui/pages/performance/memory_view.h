#pragma once
// The performance page: memory and processor gauges and the applications holding the most
// memory, live while the page is shown (memory and list every 3 s, processor through the shared
// monitor), sortable by memory or processor share; the user's own applications can be quit
// after a confirmation.
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

#include "core/sampling/app_usage.h"
#include "models/performance/memory_sources.h"
#include "ui/pages/performance/app_usage_row.h"

class ConfirmDialog;
class GaugeTile;
class MemoryModel;
class PageHeader;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class Scheduler;
class SegmentedPicker;
class SystemMonitor;

class MemoryView : public QWidget {
    Q_OBJECT
public:
    // On the shared monitor and this system's memory and processes.
    explicit MemoryView(QWidget* parent = nullptr);
    // On the given monitor, sources, delays and icons (tests).
    MemoryView(SystemMonitor& monitor, MemorySources sources, Scheduler& scheduler,
               AppUsageRow::IconSource iconSource, QWidget* parent = nullptr);
    ~MemoryView() override;

    MemoryModel& model() const { return *model_; }
    // The application whose quit awaits the user's answer, while the confirmation shows.
    const std::optional<AppUsage>& pending() const { return pending_; }
    ConfirmDialog* confirmation() const;
    // Asks the user to confirm quitting `app`; on "Quitter" the model quits it.
    void requestQuit(const AppUsage& app);
    // The question's title: "Quitter « Safari » ?", the name shown as every name is.
    static QString quitQuestion(const AppUsage& app);

    PageHeader* header() const { return header_; }
    // "Mémoire", "Processeur", "Applis", "Compressée".
    const std::array<GaugeTile*, 4>& gauges() const { return gauges_; }
    SegmentedPicker* sortPicker() const { return picker_; }
    QScrollArea* list() const { return scroll_; }
    // The rows, top to bottom.
    const std::vector<AppUsageRow*>& rows() const { return rows_; }
    QLabel* note() const { return note_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void build();
    QWidget* buildListHeader();
    QWidget* buildList();
    void showGauges();
    void showApps();
    // Gives the hover to the row under the pointer, wherever the rows now stand.
    void followPointer();
    // The quit button of the row of application `id` was pressed.
    void quitRowOf(const std::string& id);
    QColor accent() const;

    SystemMonitor& monitor_;
    AppUsageRow::IconSource iconSource_;
    MemoryModel* model_;
    std::optional<AppUsage> pending_;
    QPointer<ConfirmDialog> confirmation_;

    PageHeader* header_ = nullptr;
    std::array<GaugeTile*, 4> gauges_ {};
    SegmentedPicker* picker_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* rowsHost_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<AppUsageRow*> rows_;
    QLabel* note_ = nullptr;
};
