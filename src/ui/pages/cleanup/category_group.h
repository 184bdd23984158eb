#pragma once
// One category of the junk list: a header with the category's switch, icon, title, explanation
// and total, over its items, shown when the group is opened. Groups start closed; the item rows
// are built when the group is first opened.
#include <QWidget>
#include <string>
#include <vector>

#include "core/junk/clean_category.h"

class DisclosureButton;
class ElidedLabel;
class ReasonLines;
class ItemRow;
class TabularLabel;
class QLabel;
class QVBoxLayout;
class ToggleSwitch;

class CategoryGroup : public QWidget {
    Q_OBJECT
public:
    explicit CategoryGroup(const CleanCategory& category, QWidget* parent = nullptr);

    const std::string& id() const { return category_.id; }
    // Shows `category` (same id): its switch and total at once, its rows when they differ.
    void setCategory(const CleanCategory& category);

    bool isExpanded() const;
    void setExpanded(bool expanded);

    ToggleSwitch* selectionSwitch() const { return switch_; }
    DisclosureButton* disclosure() const { return disclosure_; }
    QString title() const;
    QString totalText() const;
    TabularLabel* totalLabel() const { return total_; }
    // The opened content: the item rows, and the two lines that stand in for rows.
    std::vector<ItemRow*> rows() const;
    QString moreItemsText() const;        // empty when every item has a row
    bool showsNothingToClean() const;
    // Its controls in reading order: the chevron, the switch, then the opened rows' buttons.
    std::vector<QWidget*> tabStops() const;
    // The lines under the explanation that say which places the scan left out and why.
    const std::vector<ElidedLabel*>& skippedLines() const;

signals:
    void selectionToggled(const std::string& id, bool selected);
    void expandedChanged(const std::string& id, bool expanded);
    void revealRequested(const std::string& path);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* buildHeader();
    void applyHeader();
    void rebuildContent();
    void dropContent();

    CleanCategory category_;
    DisclosureButton* disclosure_;
    ToggleSwitch* switch_;
    TabularLabel* total_;
    QLabel* title_;
    ReasonLines* skipped_;   // the places the scan left out, each with why, under the explanation
    QWidget* header_;
    QWidget* content_ = nullptr;  // built on first opening, dropped when the items change while closed
};
