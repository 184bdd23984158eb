#pragma once
// The main window: the sidebar on the left and the selected module's page on the right, both over
// the module's backdrop. It switches modules on a row click or a "TessoraSelectModule" notification
// and presents the first-run sheet until it has been seen.
#include <QPointer>
#include <QSize>
#include <QWidget>

#include "ui/theme/module.h"

class ForeignHomeBanner;
class ModuleBackground;
class OnboardingView;
class SheetHost;
class Sidebar;
class SystemMonitor;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize defaultWindowSize {1120, 730};
    static constexpr QSize minimumWindowSize {1060, 690};
    static constexpr int switchMs = 250;

    explicit MainWindow(SystemMonitor& monitor, QWidget* parent = nullptr);

    Module selection() const { return selection_; }
    // Shows `module`'s page, built anew; the module already shown keeps its page.
    void select(Module module, bool animated = true);
    // Handles one "TessoraSelectModule" object: a valid raw value switches, anything else is ignored.
    void receiveSelection(const QVariant& object);

    QWidget* page() const { return page_; }
    Sidebar* sidebar() const { return sidebar_; }
    ModuleBackground* background() const { return background_; }
    // The first-run sheet while it is presented.
    OnboardingView* onboarding() const;
    // The notice above the page while the home folder is not the user's own.
    ForeignHomeBanner* homeBanner() const { return homeBanner_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void presentOnboardingIfDue();
    // Reads anew whether the home folder is the user's own, for the notice.
    void checkHome();
    void crossFade(QWidget* outgoing, QWidget* incoming);

    Module selection_ = Module::smartScan;
    ModuleBackground* background_;
    Sidebar* sidebar_;
    QWidget* detail_;
    ForeignHomeBanner* homeBanner_;
    QPointer<QWidget> page_;
    SheetHost* sheet_;
};
