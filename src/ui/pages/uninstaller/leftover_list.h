#pragma once
// The list of what goes to the Trash for the selected application: a row for its bundle, then
// the section of leftovers with a switch each.
#include <QScrollArea>
#include <string>
#include <vector>

#include "core/apps/installed_app.h"
#include "core/apps/leftover.h"

class ElidedLabel;
class QLabel;
class QVBoxLayout;
class TabularLabel;

namespace UninstallerPage {

class LeftoverRow;

class LeftoverList : public QScrollArea {
    Q_OBJECT
public:
    explicit LeftoverList(std::string home, QWidget* parent = nullptr);

    void showApp(const InstalledApp& app);
    // Shows `leftovers` in their order; rows of the same leftovers are updated in place, so a
    // switch being flipped keeps its row, its focus and its motion.
    void showLeftovers(const std::vector<Leftover>& leftovers);

    ElidedLabel* bundlePath() const { return bundlePath_; }
    TabularLabel* bundleSize() const { return bundleSize_; }
    QLabel* sectionTitle() const { return sectionTitle_; }
    QLabel* noLeftoversText() const { return noLeftovers_; }
    const std::vector<LeftoverRow*>& rows() const { return rows_; }

signals:
    void selectionChanged(const std::string& url, bool selected);
    void revealRequested(const std::string& url);

private:
    std::string home_;
    ElidedLabel* bundlePath_;
    TabularLabel* bundleSize_;
    QLabel* sectionTitle_;
    QLabel* noLeftovers_;
    QVBoxLayout* rowsLayout_;
    std::vector<LeftoverRow*> rows_;
};

} // namespace UninstallerPage
