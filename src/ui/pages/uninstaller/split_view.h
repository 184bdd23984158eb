#pragma once
// Two panes side by side with a movable divider drawn as a faint 1-point line; the handle is a
// little wider than the line so it is easy to grab.
#include <QSplitter>

namespace UninstallerPage {

class SplitView : public QSplitter {
    Q_OBJECT
public:
    explicit SplitView(QWidget* parent = nullptr);

protected:
    QSplitterHandle* createHandle() override;
};

} // namespace UninstallerPage
