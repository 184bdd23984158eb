#pragma once
// The scrolling list of groups, drawn straight over the module background with a scroll bar
// that shows over the cards only while scrolling. Ticking a box goes to the page model; the
// magnifier asks to show the file in the file manager. From the keyboard the list is one stop
// whose current file the arrow keys, Page Up and Down, Home and End move (past the captions):
// Space ticks its box, Return shows it in the file manager.
#include <QListView>
#include <string>

class DuplicateRowDelegate;
class DuplicateRows;
class DuplicatesModel;

class DuplicateList : public QListView {
    Q_OBJECT
public:
    explicit DuplicateList(DuplicatesModel& model, QWidget* parent = nullptr);

    DuplicateRows& rows() const { return *rows_; }
    DuplicateRowDelegate& rowDelegate() const { return *delegate_; }

signals:
    void revealRequested(const std::string& path);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    DuplicateRows* rows_;
    DuplicateRowDelegate* delegate_;
    int keptScroll_ = 0;
};
