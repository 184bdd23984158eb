#pragma once
// The placeholder of a page at work: a large spinner over a dim message, centred in the page.
#include <QWidget>

class ActivitySpinner;
class QLabel;

class ScanningView : public QWidget {
    Q_OBJECT
public:
    explicit ScanningView(const QString& message, QWidget* parent = nullptr);

    QString message() const;
    void setMessage(const QString& message);
    ActivitySpinner* spinner() const { return spinner_; }

private:
    ActivitySpinner* spinner_;
    QLabel* message_;
};
