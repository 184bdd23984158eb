#pragma once
// The one-line result of a removal on a green banner: a green check mark when everything went,
// an orange triangle when some items could not be removed, and the report's summary.
#include <QWidget>

#include "core/files/clean_report.h"

class QLabel;
class SymbolView;

class ReportBanner : public QWidget {
    Q_OBJECT
public:
    explicit ReportBanner(const CleanReport& report, QWidget* parent = nullptr);

    void setReport(const CleanReport& report);
    QString text() const;
    QString symbol() const;
    QColor symbolColor() const;

private:
    SymbolView* symbol_;
    QLabel* text_;
};
