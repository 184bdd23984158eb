#pragma once
// The one-line result of a removal on a green banner: a green check mark when everything went,
// an orange triangle when some items could not be removed, and the report's summary; pointing
// at a banner with failures shows them one per line, and so does reaching it with Tab.
#include <QWidget>

#include "core/files/clean_report.h"

class QLabel;
class RoundedPanel;
class SymbolView;

class ReportBanner : public QWidget {
    Q_OBJECT
public:
    explicit ReportBanner(const CleanReport& report, QWidget* parent = nullptr);

    void setReport(const CleanReport& report);
    QString text() const;
    QString symbol() const;
    QColor symbolColor() const;
    // The part that holds the tooltip and takes the keyboard focus when there are failures.
    QWidget* reasonsHolder() const;
    // The report's CleanReport::details, the tooltip of the whole banner; empty without failures.
    QString details() const { return details_; }
    // The tooltip of any text that tells a report, from its details (CleanReport::details) in
    // plain text: names never read as markup.
    static QString toolTipFor(const QString& details);

private:
    RoundedPanel* panel_;
    SymbolView* symbol_;
    QLabel* text_;
    QString details_;
};
