// The reasons of a failed removal are reached from the keyboard as by pointing: the widget that
// holds them in its tooltip is a Tab stop, ringed, whose focus shows that same text; a click does
// not focus it, and without reasons Tab passes it by.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "ui/components/elided_label.h"
#include "ui/components/reasons_focus.h"
#include "ui/components/report_banner.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"

namespace {

// What a holder of reasons is made of in one case: the widget placed in the window, the part that
// holds the tooltip, and how the reasons come and go.
struct Holder {
    QWidget* placed;
    QWidget* holder;
    std::function<void(bool failed)> setFailed;
};

struct Case {
    const char* name;
    std::function<Holder(QWidget* parent)> make;
};

const CleanReport failedReport {0, 2, {"a.log : Permission refusée", "<b>.log : Opération non permise"}};

void deliver() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

TEST(ReasonsFocus, TabReachesTheReasonsAndShowsTheTooltipsText) {
    const Case cases[] = {
        {"report banner",
         [](QWidget* parent) {
             auto* banner = new ReportBanner(CleanReport {}, parent);
             return Holder {banner, banner->reasonsHolder(), [banner](bool failed) {
                                banner->setReport(failed ? failedReport : CleanReport {3, 1'000, {}});
                            }};
         }},
        {"failure line of the panel",
         [](QWidget* parent) {
             auto* line = new ElidedLabel(Fonts::caption(), Qt::white, Qt::ElideRight, parent);
             line->setText(QString::fromStdString(failedReport.failureSentence()));
             return Holder {line, line, [line](bool failed) {
                                line->setDetails(failed ? QString::fromStdString(failedReport.details()) : QString());
                            }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 24, 24, 24);
        auto* before = new QPushButton(QStringLiteral("Avant"), &window);
        column->addWidget(before);
        const Holder holder = c.make(&window);
        column->addWidget(holder.placed);
        auto* after = new QPushButton(QStringLiteral("Après"), &window);
        column->addWidget(after);
        window.resize(600, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        // Without reasons there is nothing to reach.
        holder.setFailed(false);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        deliver();
        EXPECT_EQ(QApplication::focusWidget(), after);

        holder.setFailed(true);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        deliver();
        ASSERT_EQ(QApplication::focusWidget(), holder.holder);
        EXPECT_NE(FocusRing::shownFor(holder.holder), nullptr) << "the stop shows it has the focus";
        EXPECT_EQ(holder.holder->accessibleDescription(), QString::fromStdString(failedReport.details()));
        QWidget* tip = ReasonsFocus::shownFor(holder.holder);
        ASSERT_NE(tip, nullptr) << "the focus shows the reasons";
        EXPECT_FALSE(holder.holder->toolTip().isEmpty());
        EXPECT_EQ(qobject_cast<QLabel*>(tip)->text(), holder.holder->toolTip()) << "the very text pointing shows";
        EXPECT_TRUE(qobject_cast<QLabel*>(tip)->text().contains("&lt;b&gt;.log")) << "names are never markup";

        // Escape puts them away, Space brings them back; leaving takes them away.
        QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
        deliver();
        EXPECT_EQ(ReasonsFocus::shownFor(holder.holder), nullptr);
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        deliver();
        EXPECT_NE(ReasonsFocus::shownFor(holder.holder), nullptr);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        deliver();
        EXPECT_EQ(QApplication::focusWidget(), after);
        EXPECT_EQ(ReasonsFocus::shownFor(holder.holder), nullptr);

        // A click is no keyboard focus: no ring, no reasons shown but by the pointer's tooltip.
        QTest::mouseClick(holder.holder, Qt::LeftButton, {}, QPoint(4, holder.holder->height() / 2));
        deliver();
        EXPECT_NE(QApplication::focusWidget(), holder.holder);
        EXPECT_EQ(FocusRing::shownFor(holder.holder), nullptr);

        // The reasons gone, the stop goes too.
        holder.setFailed(false);
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        deliver();
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}

} // namespace
