/*
 * Checks how a widget's module is looked up: the nearest ancestor that set one wins, and with no
 * such ancestor the result is smartScan. The answer follows reparenting and clearing. Setting a
 * module tints the subtree's palette and notifies descendants, but only when the value actually
 * changes.
 */
#include "ui/theme/module_environment.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Counts the module-change notices a widget receives.
class Listener : public QWidget {
public:
    using QWidget::QWidget;
    // Counts events whose type equals Theme::moduleChangeEvent(). Every event, counted or not, is
    // still passed on to QWidget::event.
    int notices = 0;

protected:
    bool event(QEvent* e) override {
        if (e->type() == Theme::moduleChangeEvent()) ++notices;
        return QWidget::event(e);
    }
};

TEST(ModuleEnvironment, WithoutAnyAncestorSettingItTheModuleIsSmartScan) {
    QWidget root;
    QWidget child(&root);
    EXPECT_EQ(Theme::moduleOf(&child), Module::smartScan);
    // A null widget has no ancestors to consult, so it also yields the default.
    EXPECT_EQ(Theme::moduleOf(nullptr), Module::smartScan);
}

TEST(ModuleEnvironment, DescendantsInheritTheNearestModule) {
    QWidget window;
    QWidget page(&window);
    QWidget bar(&page);
    QWidget button(&bar);
    Theme::setModule(&page, Module::largeFiles);
    EXPECT_EQ(Theme::moduleOf(&window), Module::smartScan);
    EXPECT_EQ(Theme::moduleOf(&page), Module::largeFiles);
    EXPECT_EQ(Theme::moduleOf(&button), Module::largeFiles);

    Theme::setModule(&bar, Module::duplicates);
    EXPECT_EQ(Theme::moduleOf(&button), Module::duplicates);
    EXPECT_EQ(Theme::moduleOf(&page), Module::largeFiles);

    // With bar's own setting cleared, button falls back to the next ancestor that set a module,
    // which is page.
    Theme::clearModule(&bar);
    EXPECT_EQ(Theme::moduleOf(&button), Module::largeFiles);
}

TEST(ModuleEnvironment, AWidgetMovedUnderAnotherPageTakesThatPagesModule) {
    QWidget first, second;
    Theme::setModule(&first, Module::cleanup);
    Theme::setModule(&second, Module::startup);
    auto* header = new QWidget(&first);
    EXPECT_EQ(Theme::moduleOf(header), Module::cleanup);
    // No setModule call follows the move; the new answer comes from the header's current parent
    // chain alone.
    header->setParent(&second);
    EXPECT_EQ(Theme::moduleOf(header), Module::startup);
}

TEST(ModuleEnvironment, TheSubtreeIsToldOfAChangeOnlyWhenTheModuleChanges) {
    QWidget page;
    // The listener sits two levels below page, so the notice has to reach grandchildren, not only
    // direct children.
    auto* listener = new Listener(new QWidget(&page));
    Theme::setModule(&page, Module::cleanup);
    EXPECT_EQ(listener->notices, 1);
    // Setting the same module again sends no second notice.
    Theme::setModule(&page, Module::cleanup);
    EXPECT_EQ(listener->notices, 1);
    Theme::setModule(&page, Module::duplicates);
    EXPECT_EQ(listener->notices, 2);
}

TEST(ModuleEnvironment, TheSubtreeTintIsTheModuleAccent) {
    QWidget page;
    QWidget control(&page);
    Theme::setModule(&page, Module::performance);
    // A child's Active Highlight colour equals the module's accent, so the tint reaches widgets
    // that never set a module themselves.
    EXPECT_EQ(control.palette().color(QPalette::Active, QPalette::Highlight), Module(Module::performance).accent());
}

} // namespace
