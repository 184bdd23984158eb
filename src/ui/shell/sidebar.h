#pragma once
// The main window's left column: the brand header, the modules in four groups and the health card.
#include <QWidget>
#include <vector>

#include "ui/theme/module.h"

class HealthCard;
class SidebarRow;
class SystemMonitor;

class Sidebar : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 236;

    explicit Sidebar(SystemMonitor& monitor, QWidget* parent = nullptr);

    // Shows `module` as the selection (the highlight fades when `animated`).
    void showSelection(Module module, bool animated);
    const std::vector<SidebarRow*>& rows() const { return rows_; }
    SidebarRow* row(Module module) const;
    HealthCard* healthCard() const { return healthCard_; }

signals:
    // A row was clicked.
    void chosen(Module module);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SidebarRow*> rows_;
    HealthCard* healthCard_;
};
