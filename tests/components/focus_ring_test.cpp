// Every control the keyboard reaches shows where the focus is, drawn where it reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <functional>
#include <memory>

#include "ui/components/standard_button.h"
#include "ui/components/symbol_button.h"
#include "ui/components/toggle_switch.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/ghost_button_style.h"
#include "ui/theme/glow_button_style.h"
#include "ui/theme/palette.h"

namespace {

// The dark window colour; pixel checks compare the gap around a ring against it.
const QColor backdrop(0x1B, 0x18, 0x2A);

// One control alone in an active dark window, the window itself holding the focus.
struct Stage {
    // The stage owns the window; the control is parented to it and dies with it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* control = nullptr;

    // make gets the window as parent. Highlight is set to the accent so ring pixels can be matched
    // against a known colour.
    explicit Stage(const std::function<QWidget*(QWidget*)>& make) {
        QPalette colours = window->palette();
        colours.setColor(QPalette::Window, backdrop);
        colours.setColor(QPalette::Highlight, SystemColor::accent());
        window->setPalette(colours);
        window->setAutoFillBackground(true);
        auto* row = new QHBoxLayout(window.get());
        row->setContentsMargins(24, 24, 24, 24);
        control = make(window.get());
        row->addWidget(control);
        window->show();
        window->activateWindow();
        // Grabs and key clicks need an active window; waiting for activation keeps them from
        // racing the window system.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // The window, not the control, takes the focus, so the first picture shows the control
        // unfocused.
        window->setFocus(Qt::OtherFocusReason);
    }

    QImage picture() const {
        // Pending repaints are flushed first, so the grab shows the latest focus state.
        QApplication::processEvents();
        return window->grab().toImage();
    }
};

// Sum of the absolute red, green and blue differences, 0 to 765; white against black gives 765.
// Alpha is ignored.
int difference(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels that change clearly when `control` takes the focus.
int changedPixels(const QImage& before, const QImage& after) {
    // Both images are grabs of one window, so they share a size. A difference above 60 counts;
    // smaller shifts such as antialiasing do not.
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (difference(before.pixel(x, y), after.pixel(x, y)) > 60) ++changed;
    return changed;
}

// Another window taken and clicked, then `window` activated again.
void visitAnotherWindow(QWidget& window) {
    // The other window is local and closes on return; the click leaves a mouse press as the last
    // input before `window` comes back.
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(50, 50));
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The button is owned by `parent`; `style` applies one theme to it before it is returned.
QPushButton* styled(QWidget* parent, const std::function<void(QPushButton*)>& style) {
    auto* button = new QPushButton(QStringLiteral("Nettoyer"), parent);
    style(button);
    return button;
}

} // namespace

TEST(FocusRing, EveryKindOfControlShowsItsKeyboardFocus) {
    struct Case {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
    };
    const Case cases[] = {
        {"glow button", [](QWidget* p) { return styled(p, [](QPushButton* b) { GlowButtonStyle::apply(b); }); }},
        {"large glow button", [](QWidget* p) { return styled(p, [](QPushButton* b) { GlowButtonStyle::apply(b, std::nullopt, true); }); }},
        {"ghost button", [](QWidget* p) { return styled(p, [](QPushButton* b) { GhostButtonStyle::apply(b); }); }},
        {"standard button", [](QWidget* p) { return new StandardButton(QStringLiteral("Réglages…"), p); }},
        {"symbol button", [](QWidget* p) { return new SymbolButton(QStringLiteral("xmark.circle.fill"), Qt::white, 16, p); }},
        {"switch off", [](QWidget* p) { return new ToggleSwitch(p); }},
        {"switch on", [](QWidget* p) {
             auto* toggle = new ToggleSwitch(p);
             toggle->showState(true);
             return toggle;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(c.make);
        // TabFocus means Tab reaches the control but a click does not focus it.
        EXPECT_EQ(stage.control->focusPolicy(), Qt::TabFocus) << "a click leaves no focus behind";
        const QImage before = stage.picture();
        // The window holds the focus and the control is its only Tab stop, so one Tab moves the
        // focus there.
        QTest::keyClick(stage.window->windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(stage.control->hasFocus());
        const QImage focused = stage.picture();
        // At least a thin line all around the control.
        const QSize size = stage.control->size();
        // Needs more changed pixels than half the perimeter: a 100 by 30 control needs over 130,
        // while a one-pixel line all around it changes 260.
        EXPECT_GT(changedPixels(before, focused), size.width() + size.height());
        stage.window->setFocus(Qt::OtherFocusReason);
        // Zero changed pixels means the ring left nothing behind once the focus went back to the
        // window.
        EXPECT_EQ(changedPixels(before, stage.picture()), 0) << "the ring goes with the focus";
    }
}

TEST(FocusRing, AnOnSwitchsRingStandsApartFromItsTrack) {
    Stage stage([](QWidget* p) {
        auto* toggle = new ToggleSwitch(p);
        toggle->showState(true);
        return toggle;
    });
    const QImage before = stage.picture();
    // A Tab focus reason counts as keyboard focus, so the ring must show without a key press.
    stage.control->setFocus(Qt::TabFocusReason);
    const QImage focused = stage.picture();
    // Along the middle of the track, leftwards from its end: the track, a gap of backdrop, the ring.
    const QPoint end = stage.control->mapTo(stage.window.get(), QPoint(0, stage.control->height() / 2));
    // One pixel out from the edge: still backdrop, the gap between track and ring.
    EXPECT_LT(difference(focused.pixel(end.x() - 1, end.y()), backdrop.rgb()), 40);
    // Three pixels out: close to the accent, and far from what was there before focus, so it is
    // the ring, not the track.
    EXPECT_LT(difference(focused.pixel(end.x() - 3, end.y()), SystemColor::accent().rgb()), 90);
    EXPECT_GT(difference(focused.pixel(end.x() - 3, end.y()), before.pixel(end.x() - 3, end.y())), 150);
}

TEST(FocusRing, GoesWithAFocusedControlWhoseSurroundingsHide) {
    // Taken by reference so the test reaches the glow button built inside the page.
    QWidget* button = nullptr;
    Stage stage([&button](QWidget* p) {
        auto* page = new QWidget(p);
        auto* row = new QHBoxLayout(page);
        // Three plain buttons on each side make seven buttons in the page in all.
        for (int i = 0; i < 3; ++i) row->addWidget(new QPushButton(QStringLiteral("Autre"), page));
        button = styled(page, [](QPushButton* b) { GlowButtonStyle::apply(b); });
        row->addWidget(button);
        for (int i = 0; i < 3; ++i) row->addWidget(new QPushButton(QStringLiteral("Autre"), page));
        return page;
    });
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // shownFor returns the ring widget drawn for a control, or nullptr when none shows.
    ASSERT_NE(FocusRing::shownFor(button), nullptr);
    // The ring lies among the control's siblings, which are being hidden one by one.
    stage.control->hide();
    EXPECT_EQ(FocusRing::shownFor(button), nullptr);
    QApplication::processEvents();
    // findChildren also counts hidden widgets, so seven means the ring is no longer a child of the
    // page at all.
    EXPECT_EQ(stage.control->findChildren<QWidget*>().size(), 7) << "only the buttons are left";
    stage.control->show();
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_NE(FocusRing::shownFor(button), nullptr);
    // Hiding the whole window takes the ring away too.
    stage.window->hide();
    EXPECT_EQ(FocusRing::shownFor(button), nullptr);
}

// The ring shows where the keyboard put the focus, or where keys have acted since: never where a
// click put it, nor where Qt passes the focus on when a clicked control goes or a window comes
// back after a click.
TEST(FocusRing, ShowsOnlyForTheKeyboardsFocus) {
    struct Case {
        const char* name;
        // Acts on a window holding a list a click focuses, a button that goes when pressed and a
        // button after it; returns the control that should then have the focus.
        std::function<QWidget*(QWidget& window, QListView& list, QPushButton& going, QPushButton& next)> act;
        // Whether both shownFor and hasKeyboardFocus should report keyboard focus after `act`.
        bool ring;
    };
    // Clicks at the centre of the widget's own rect.
    const auto click = [](QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); };
    const Case cases[] = {
        {"a click on the list", [&](QWidget&, QListView& list, QPushButton&, QPushButton&) -> QWidget* {
             // The click goes to the viewport, which passes focus to the StrongFocus list: a click
             // focus, so no ring.
             click(list.viewport());
             return &list;
         }, false},
        {"a key on the list a click focused", [&](QWidget& window, QListView& list, QPushButton&, QPushButton&) -> QWidget* {
             click(list.viewport());
             // A key acting on the click-focused list turns its focus into keyboard focus.
             QTest::keyClick(window.windowHandle(), Qt::Key_Down);
             return &list;
         }, true},
        {"Tab", [](QWidget& window, QListView&, QPushButton&, QPushButton& next) -> QWidget* {
             // From the window, Tab visits list, going and next in layout order, so three Tabs end
             // on next.
             for (int i = 0; i < 3; ++i) QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
             return &next;
         }, true},
        {"a clicked button that goes", [&](QWidget& window, QListView&, QPushButton& going, QPushButton& next) -> QWidget* {
             // Two Tabs give going keyboard focus; the click then hides it and Qt hands the focus
             // to next, which must not count as keyboard focus.
             for (int i = 0; i < 2; ++i) QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
             click(&going);
             return &next;
         }, false},
        {"a window back to the list a click focused", [&](QWidget& window, QListView& list, QPushButton&, QPushButton&) -> QWidget* {
             click(list.viewport());
             // Coming back to the window restores the list's click focus, still without a ring.
             visitAnotherWindow(window);
             return &list;
         }, false},
        {"a window back to the list Tab focused", [&](QWidget& window, QListView& list, QPushButton&, QPushButton&) -> QWidget* {
             // One Tab focuses the list; the keyboard origin survives the trip to the other
             // window.
             QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
             visitAnotherWindow(window);
             return &list;
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QListView* list = nullptr;
        QPushButton *going = nullptr, *next = nullptr;
        Stage stage([&](QWidget* p) {
            auto* row = new QWidget(p);
            auto* line = new QHBoxLayout(row);
            list = new QListView(row);
            // QListView is not one of the styled controls, so a ring is attached to it with a
            // shape computed from its rect.
            FocusRing::attach(list, [](const QWidget* control) { return FocusRing::within({QRectF(control->rect()), 10}); });
            // Unlike the TabFocus controls, the list takes focus from a click, which the click
            // cases need.
            list->setFocusPolicy(Qt::StrongFocus);
            auto* items = new QStringListModel({"un", "deux"}, list);
            list->setModel(items);
            going = styled(row, [](QPushButton* b) { GlowButtonStyle::apply(b); });
            // `going` is also the connection's context, so the connection ends when the button is
            // destroyed.
            QObject::connect(going, &QPushButton::clicked, going, &QWidget::hide);
            next = styled(row, [](QPushButton* b) { GlowButtonStyle::apply(b); });
            for (QWidget* control : std::initializer_list<QWidget*>{list, going, next}) line->addWidget(control);
            return row;
        });
        QWidget* focused = c.act(*stage.window, *list, *going, *next);
        QApplication::processEvents();
        // Stops this case if focus landed elsewhere, so the ring checks always look at the
        // intended widget.
        ASSERT_EQ(QApplication::focusWidget(), focused);
        EXPECT_EQ(FocusRing::shownFor(focused) != nullptr, c.ring);
        // hasKeyboardFocus must agree with whether a ring is shown in every case.
        EXPECT_EQ(FocusRing::hasKeyboardFocus(focused), c.ring);
    }
}
