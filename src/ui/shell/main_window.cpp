/*
 * Stacks the window as a module backdrop filling it, with a row over it of sidebar, one-point
 * divider and a detail area holding the home-folder banner above the current page. Every module
 * switch goes through select, whether it comes from a sidebar click, a Notifier selectModule
 * message or a page's binding. select moves sidebar, backdrop and theme together and swaps in a
 * newly built page. The first-run sheet is offered when the program shows the window, and any
 * dismissal of it records onboarding as done.
 */
#include "ui/shell/main_window.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/files/fs.h"
#include "models/common/notifier.h"
#include "models/monitor/system_monitor.h"
#include "models/preferences/preferences.h"
#include "ui/components/foreign_home_banner.h"
#include "ui/shell/module_pages.h"
#include "ui/shell/onboarding_flow.h"
#include "ui/shell/onboarding_view.h"
#include "ui/shell/routing.h"
#include "ui/shell/screenshot_environment.h"
#include "ui/shell/sheet_host.h"
#include "ui/shell/sidebar.h"
#include "ui/theme/easing.h"
#include "ui/theme/module_background.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"

namespace {

// The 1-point line between the sidebar and the page.
class Divider : public QWidget {
public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedWidth(1); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Six-percent white over the backdrop gives a faint line whatever module colour lies
        // beneath.
        p.fillRect(rect(), Palette::withOpacity(Qt::white, 0.06));
    }
};

// The picture of the page being replaced, fading out over the new one.
class FadingPicture : public QWidget {
public:
    FadingPicture(const QPixmap& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        // Clicks during the fade pass through the snapshot to the new page under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setOpacity(qreal opacity) {
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(opacity_);
        p.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
    qreal opacity_ = 1;
};

// Pages draw no background of their own, so the module's backdrop shows through lists and forms.
void clearBackgrounds(QWidget* detail) {
    // Text roles are set white alongside, so the module's pages inherit both through the detail
    // area.
    QPalette colours = detail->palette();
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase})
        colours.setColor(role, Qt::transparent);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(role, Qt::white);
    detail->setPalette(colours);
}

} // namespace

MainWindow::MainWindow(SystemMonitor& monitor, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Tessora"));
    setMinimumSize(minimumWindowSize);
    resize(defaultWindowSize);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Palette::ink());
    colours.setColor(QPalette::WindowText, Qt::white);
    colours.setColor(QPalette::Text, Qt::white);
    colours.setColor(QPalette::ButtonText, Qt::white);
    setPalette(colours);

    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    // The backdrop reads selection_, already smartScan from its member initialiser, so it starts
    // on the same module as the sidebar and first page.
    background_ = new ModuleBackground(selection_, this);
    fill->addWidget(background_);

    auto* row = new QHBoxLayout(background_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    sidebar_ = new Sidebar(monitor, background_);
    row->addWidget(sidebar_);
    row->addWidget(new Divider(background_));
    detail_ = new QWidget(background_);
    detail_->setObjectName(QStringLiteral("detail"));
    clearBackgrounds(detail_);
    auto* pageSlot = new QVBoxLayout(detail_);
    pageSlot->setContentsMargins(0, 0, 0, 0);
    pageSlot->setSpacing(0);
    row->addWidget(detail_, 1);
    // Above every page: the home folder is where junk, the Trash and leftovers are found.
    homeBanner_ = new ForeignHomeBanner(detail_);
    pageSlot->addWidget(homeBanner_);
    checkHome();

    Theme::setModule(detail_, selection_);
    sidebar_->showSelection(selection_, false);
    // The first page is built directly, as there is no outgoing page to fade. The binding's
    // lambdas read selection_ and call select when invoked, so a page always sees the current
    // module and switches like a sidebar click.
    page_ = ModulePages::make(selection_, {[this] { return selection_; }, [this](Module m) { select(m); }}, detail_);
    pageSlot->addWidget(page_);

    connect(sidebar_, &Sidebar::chosen, this, [this](Module m) { select(m); });
    // Notification objects pass through receiveSelection, so values Routing cannot map change
    // nothing.
    connect(&Notifier::shared(), &Notifier::selectModule, this, &MainWindow::receiveSelection);

    sheet_ = new SheetHost(this);
    // Any dismissal, by the sheet's last button or by closing the window, stores the onboarding as
    // seen.
    connect(sheet_, &SheetHost::dismissed, this, [] { Preferences::shared().setDidOnboard(true); });
}

void MainWindow::receiveSelection(const QVariant& object) {
    if (auto module = Routing::moduleFromObject(object)) select(*module);
}

void MainWindow::checkHome() { homeBanner_->setRefusal(FS::homeRefusal(SystemRoots::current())); }

void MainWindow::select(Module module, bool animated) {
    // page_ is a QPointer, so a page destroyed elsewhere reads as null and the same module is
    // rebuilt rather than skipped.
    if (module == selection_ && page_) return;
    selection_ = module;
    // Re-read on every switch so the banner follows a change of the home folder's ownership.
    checkHome();
    sidebar_->showSelection(module, animated);
    background_->setModule(module, animated);
    Theme::setModule(detail_, module);

    QWidget* outgoing = page_;
    page_ = ModulePages::make(module, {[this] { return selection_; }, [this](Module m) { select(m); }}, detail_);
    // The new page joins the layout before the old one leaves, so crossFade can still grab the old
    // page at its laid-out geometry.
    detail_->layout()->addWidget(page_);
    if (outgoing) {
        // Only a visible window fades: during construction or while hidden there is nothing on
        // screen to blend.
        if (animated && isVisible()) crossFade(outgoing, page_);
        // Removed and hidden at once so the new page takes the whole slot, while the snapshot
        // alone stands in for the old one.
        detail_->layout()->removeWidget(outgoing);
        outgoing->hide();
        // Later, not now: the old page may be the one whose action asked for the switch.
        outgoing->deleteLater();
    }
}

void MainWindow::crossFade(QWidget* outgoing, QWidget* incoming) {
    // The snapshot sits in detail_ at the old page's place, raised above the new page.
    auto* picture = new FadingPicture(outgoing->grab(), detail_);
    picture->setGeometry(outgoing->geometry());
    picture->show();
    picture->raise();
    // The new page starts fully transparent; an animation value v gives the snapshot opacity 1 − v
    // and the page opacity v.
    auto* reveal = new QGraphicsOpacityEffect(incoming);
    reveal->setOpacity(0);
    incoming->setGraphicsEffect(reveal);

    auto* fade = new QVariantAnimation(picture);
    fade->setDuration(switchMs);
    fade->setEasingCurve(Easing::easeInOut());
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    // Guards the new page: if another switch deletes it mid-fade, its effect goes with it and the
    // lambdas leave both alone.
    QPointer<QWidget> page(incoming);
    connect(fade, &QVariantAnimation::valueChanged, picture, [picture, reveal, page](const QVariant& value) {
        picture->setOpacity(1 - value.toReal());
        if (page) reveal->setOpacity(value.toReal());
    });
    connect(fade, &QVariantAnimation::finished, picture, [picture, page] {
        if (page) page->setGraphicsEffect(nullptr);
        // Deferred because this runs inside a signal of the snapshot's own child animation.
        picture->deleteLater();
    });
    fade->start();
}

OnboardingView* MainWindow::onboarding() const { return qobject_cast<OnboardingView*>(sheet_->sheet()); }

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as restoring a minimised window; only a
    // show the program asked for considers the sheet.
    if (!event->spontaneous()) presentOnboardingIfDue();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A sheet that goes away with its window counts as seen, like one its buttons closed.
    sheet_->dismiss();
    QWidget::closeEvent(event);
}

void MainWindow::presentOnboardingIfDue() {
    if (onboarding()) return;
    // e.g. not yet onboarded and no screenshot folder presents the sheet; either one set skips it.
    if (!OnboardingRule::shouldPresent(Preferences::shared().didOnboard(), ScreenshotEnvironment::folder().has_value()))
        return;
    auto* view = new OnboardingView;
    connect(view, &OnboardingView::finished, sheet_, &SheetHost::dismiss);
    sheet_->present(view);
}
