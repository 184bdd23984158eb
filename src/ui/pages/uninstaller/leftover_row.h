#pragma once
// One leftover in the detail list: its switch, its path with the home folder written "~", its
// size and a button that shows it in the file manager.
#include <QWidget>
#include <string>

#include "core/apps/leftover.h"

class ElidedLabel;
class TabularLabel;
class ToggleSwitch;

namespace UninstallerPage {

class SymbolButton;

class LeftoverRow : public QWidget {
    Q_OBJECT
public:
    LeftoverRow(const Leftover& leftover, const std::string& home, QWidget* parent = nullptr);

    const std::string& url() const { return url_; }
    // Shows a newer state of the same leftover.
    void showState(const Leftover& leftover);

    ToggleSwitch* selectionSwitch() const { return switch_; }
    ElidedLabel* pathLabel() const { return path_; }
    TabularLabel* sizeLabel() const { return size_; }
    SymbolButton* revealButton() const { return reveal_; }

signals:
    void selectionChanged(const std::string& url, bool selected);
    void revealRequested(const std::string& url);

private:
    std::string url_;
    ToggleSwitch* switch_;
    ElidedLabel* path_;
    TabularLabel* size_;
    SymbolButton* reveal_;
};

} // namespace UninstallerPage
