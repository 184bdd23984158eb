#pragma once
// One application of the performance list: icon, name with its process count, a memory bar
// scaled to the heaviest application, resident memory, processor share, and either a "Quitter"
// button or why there is none. Rows are reused from one sampling to the next: setApp() updates one.
#include <QColor>
#include <QIcon>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <sys/types.h>

#include "core/sampling/app_usage.h"

class AppIcon;
class FittedLabel;
class MemoryBar;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;
class TabularLabel;

class AppUsageRow : public QWidget {
    Q_OBJECT
public:
    // What the row's last column offers.
    enum class Action { quit, tessora, service, system };
    // A quit button only for the user's own bundled application, never for this program's.
    static Action actionFor(const AppUsage& app, pid_t ownPid);
    // The caption standing in for the button: "Tessora", "Service" or "Système"; empty for quit.
    static QString actionText(Action action);
    // "%.0f %%" of the processor share, e.g. "12 %"; may exceed 100.
    static QString cpuText(double cpu);
    // "3 processus" for a group of several processes; empty for a single one.
    static QString processCountText(std::size_t count);

    using IconSource = std::function<QIcon(const std::string& path)>;

    AppUsageRow(AppUsage app, std::uint64_t maxRSS, QColor color, std::function<void()> onQuit,
                IconSource iconSource, QWidget* parent = nullptr);

    const AppUsage& app() const { return app_; }
    void setApp(AppUsage app, std::uint64_t maxRSS);
    void setColor(const QColor& color);

    bool hover() const { return hover_; }
    void setHover(bool hover);

    QPushButton* quitButton() const { return quit_; }
    qreal quitButtonOpacity() const;
    // The caption shown instead of the button; empty when the button shows.
    QString shownActionText() const;
    FittedLabel* nameLabel() const { return name_; }
    QLabel* processCountLabel() const { return count_; }
    MemoryBar* memoryBar() const { return bar_; }
    TabularLabel* rssText() const { return rss_; }
    TabularLabel* cpuLabel() const { return cpu_; }
    AppIcon* icon() const { return icon_; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showApp(std::uint64_t maxRSS);

    AppUsage app_;
    bool hover_ = false;
    AppIcon* icon_;
    FittedLabel* name_;
    QLabel* count_;
    MemoryBar* bar_;
    TabularLabel* rss_;
    TabularLabel* cpu_;
    QPushButton* quit_;
    QGraphicsOpacityEffect* quitOpacity_;
    QLabel* caption_;
};
