#pragma once
// The main window's left column: the brand header, the modules in four groups and the health card.
// From the keyboard it is one stop, its selected row: Up and Down, Home and End choose another
// row, as a click does; anywhere in the window Ctrl+1…7 chooses a module by its place and
// Ctrl+Page Up / Page Down the one above or below.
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
    // A row was clicked, or chosen from the keyboard.
    void chosen(Module module);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void addShortcuts();
    SidebarRow* selectedRow() const;
    // Chooses the row at `index` in sidebar order, when there is one.
    void chooseAt(std::ptrdiff_t index);
    std::ptrdiff_t selectedIndex() const;

    std::vector<SidebarRow*> rows_;
    HealthCard* healthCard_;
};
