#pragma once
// The smart scan's report after a clean: a glowing mark (a check mark when something went, else
// a warning), the bytes freed, one sentence with the count (and the items left in place, named in
// its tooltip and reached from the keyboard), and "Terminé" back to the start screen.
#include <QWidget>

class QLabel;
class QPushButton;
class SmartScanModel;

class ReportScreen : public QWidget {
    Q_OBJECT
public:
    explicit ReportScreen(SmartScanModel& model, QWidget* parent = nullptr);

    QString freedText() const;
    QString sentence() const;
    QString markSymbol() const;
    QLabel* sentenceLabel() const { return sentence_; }  // its tooltip names the items left in place
    QPushButton* doneButton() const { return done_; }

private:
    void showReport();

    SmartScanModel& model_;
    QWidget* mark_;
    QLabel* freed_;
    QLabel* sentence_;
    QPushButton* done_;
};
