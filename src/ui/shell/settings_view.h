#pragma once
// The settings window: the menu-bar extra, opening at login, and the Full Disk Access status.
// Escape and Ctrl+W close it.
#include <QWidget>
#include <optional>

#include "platform/login_item.h"

class QLabel;
class StandardButton;
class ToggleSwitch;

class SettingsView : public QWidget {
    Q_OBJECT
public:
    // The window's identifier; it never begins with the main window's.
    static constexpr const char* identifier = "settings";

    explicit SettingsView(platform::LoginItem loginItem = platform::LoginItem(), QWidget* parent = nullptr);

    ToggleSwitch* showMenuBarExtraSwitch() const { return showExtra_; }
    ToggleSwitch* menuBarShowsFreeSwitch() const { return showFree_; }
    ToggleSwitch* launchAtLoginSwitch() const { return launchAtLogin_; }
    // The text of the last failed registration or unregistration, none after a success.
    std::optional<QString> loginError() const { return loginError_; }
    QLabel* accessStatusLabel() const { return accessStatus_; }
    StandardButton* accessSettingsButton() const { return accessButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void launchAtLoginChanged(bool on);
    void showLoginError(std::optional<QString> text);
    void refreshAccess();

    platform::LoginItem loginItem_;
    ToggleSwitch* showExtra_;
    ToggleSwitch* showFree_;
    QWidget* showFreeRow_;
    ToggleSwitch* launchAtLogin_;
    QLabel* loginErrorLabel_;
    std::optional<QString> loginError_;
    QLabel* accessStatus_;
    StandardButton* accessButton_;
};
