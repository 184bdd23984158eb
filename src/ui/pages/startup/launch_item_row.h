#pragma once
// One launchd job in the startup list: its icon, readable name and label, whether it starts at
// load, a button that reveals its file, and "Désactiver" for the user's own jobs or a lock for
// the jobs installed for the whole machine. The row lights up under the pointer.
#include <QColor>
#include <QWidget>
#include <functional>

#include "core/launchd/launch_item.h"
#include "ui/pages/startup/startup_desktop.h"

class CapsuleText;
class ElidedLabel;
class LaunchItemIcon;
class QGraphicsOpacityEffect;
class QLayout;
class QPushButton;
class SymbolButton;
class SymbolView;

class LaunchItemRow : public QWidget {
    Q_OBJECT
public:
    // `color`: the page's accent; `onDisable`: the row's request to disable its job (user jobs only).
    LaunchItemRow(LaunchItem item, QColor color, std::function<void()> onDisable, const StartupDesktop& desktop,
                  QWidget* parent = nullptr);

    const LaunchItem& item() const { return item_; }
    QColor color() const { return color_; }
    bool hover() const { return hover_; }

    LaunchItemIcon* icon() const { return icon_; }
    ElidedLabel* nameLabel() const { return name_; }
    ElidedLabel* labelLabel() const { return label_; }
    CapsuleText* startBadge() const { return badge_; }
    SymbolButton* revealButton() const { return reveal_; }
    // "Désactiver" for a user job; null for the other scopes.
    QPushButton* disableButton() const { return disable_; }
    qreal disableButtonOpacity() const;
    // The lock of a system-wide job; null for a user job.
    SymbolView* lock() const { return lock_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setHover(bool hover);
    QLayout* makeTrailing(const std::function<void()>& onDisable);

    const LaunchItem item_;
    const QColor color_;
    bool hover_ = false;

    LaunchItemIcon* icon_;
    ElidedLabel* name_;
    ElidedLabel* label_;
    CapsuleText* badge_;
    SymbolButton* reveal_;
    QPushButton* disable_ = nullptr;
    QGraphicsOpacityEffect* disableOpacity_ = nullptr;
    SymbolView* lock_ = nullptr;
};
