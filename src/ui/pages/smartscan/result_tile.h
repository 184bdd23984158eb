#pragma once
// One result card of the smart scan, in the colours of a module: a badge and title with an
// optional switch, the measured value in large type, a line or two of explanation and an
// optional button at the bottom.
#include <QString>

#include <functional>
#include <optional>

#include "ui/theme/module.h"
#include "ui/theme/rounded_panel.h"

class IconBadge;
class QLabel;
class QPushButton;
class ToggleSwitch;

class ResultTile : public RoundedPanel {
    Q_OBJECT
public:
    // `icon`: the badge's symbol; the module's own when absent.
    ResultTile(Module module, const QString& title, const QString& value, const QString& detail,
               const std::optional<QString>& icon = std::nullopt, QWidget* parent = nullptr);

    Module module() const { return module_; }
    QString title() const;
    QString value() const;
    QString detail() const;
    QString icon() const;
    void setValue(const QString& value);
    void setDetail(const QString& detail);

    // Shows the switch in the state given, or hides it. Setting the state emits nothing.
    void setSwitch(std::optional<bool> on);
    bool hasSwitch() const;
    ToggleSwitch* switchControl() const { return switch_; }

    // Shows a button with `text` that runs `run`, or hides it when `text` is empty.
    void setAction(const QString& text, std::function<void()> run = {});
    bool hasAction() const;
    QPushButton* actionButton() const { return action_; }

signals:
    // The user turned the switch.
    void switched(bool on);

private:
    Module module_;
    IconBadge* badge_;
    QLabel* title_;
    QLabel* value_;
    QLabel* detail_;
    ToggleSwitch* switch_;
    QPushButton* action_;
    std::function<void()> run_;
};
