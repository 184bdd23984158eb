#pragma once
// The scrolling list of the junk categories, one collapsible group each, in the order given.
// A group keeps its opened or closed state across scans, matched by category id.
#include <QScrollArea>
#include <set>
#include <string>
#include <vector>

#include "core/junk/clean_category.h"

class CategoryGroup;
class QVBoxLayout;

class CategoryList : public QScrollArea {
    Q_OBJECT
public:
    explicit CategoryList(QWidget* parent = nullptr);

    void setCategories(const std::vector<CleanCategory>& categories);
    const std::vector<CategoryGroup*>& groups() const { return groups_; }
    CategoryGroup* group(const std::string& id) const;

signals:
    void selectionToggled(const std::string& id, bool selected);
    void revealRequested(const std::string& path);

private:
    void rebuild(const std::vector<CleanCategory>& categories);

    QWidget* column_;
    QVBoxLayout* groupsLayout_;
    std::vector<CategoryGroup*> groups_;
    std::set<std::string> expanded_;
};
