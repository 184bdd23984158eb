#pragma once
// The smart scan's results: the amount found, four tiles (junk, Trash, memory, startup) with the
// two switches of the clean, and the footer with "Nouvelle analyse" and the clean button.
#include <QWidget>

#include "ui/theme/selection_binding.h"

class GradientLabel;
class QPushButton;
class QScrollArea;
class ResultTile;
class SmartScanModel;

class ResultsScreen : public QWidget {
    Q_OBJECT
public:
    ResultsScreen(SmartScanModel& model, SelectionBinding selection, QWidget* parent = nullptr);

    QString total() const;
    ResultTile* junkTile() const { return junk_; }
    ResultTile* trashTile() const { return trash_; }
    ResultTile* memoryTile() const { return memory_; }
    ResultTile* startupTile() const { return startup_; }
    QPushButton* newScanButton() const { return newScan_; }
    QPushButton* cleanButton() const { return clean_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The clean button was pressed; the page asks for confirmation.
    void cleanRequested();

private:
    void showResults();
    void showChoice();

    SmartScanModel& model_;
    SelectionBinding selection_;
    QScrollArea* scroll_;
    QWidget* tiles_;
    GradientLabel* total_;
    ResultTile* junk_;
    ResultTile* trash_;
    ResultTile* memory_;
    ResultTile* startup_;
    QPushButton* newScan_;
    QPushButton* clean_;
};
