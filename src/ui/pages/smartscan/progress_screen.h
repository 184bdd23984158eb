#pragma once
// The progress screen of the smart scan, shared by the scan and the clean: a violet glow, the
// turning ring and the percentage (or "Nettoyage…"), and while scanning the list of steps.
#include <QWidget>

#include <vector>

class QLabel;
class SmartScanModel;
class SpinningRing;
class SymbolView;

class ProgressScreen : public QWidget {
    Q_OBJECT
public:
    explicit ProgressScreen(SmartScanModel& model, QWidget* parent = nullptr);

    SpinningRing* ring() const { return ring_; }
    QString symbol() const;
    QString headline() const;
    bool showsSteps() const;

    struct StepRow {
        SymbolView* mark;
        QLabel* title;
    };
    const std::vector<StepRow>& stepRows() const { return rows_; }

private:
    bool follows() const;
    void showPhase();
    void showProgress();
    void showSteps();

    SmartScanModel& model_;
    SpinningRing* ring_;
    SymbolView* symbol_;
    QLabel* headline_;
    QWidget* steps_;
    std::vector<StepRow> rows_;
};
