/*
 * Tests the report banner, the bottom bar and the full-disk-access banner as real widgets. The
 * report banner's symbol, colour, summary and tooltip come from a CleanReport. Calling setReport
 * replaces all of them, and the tooltip is asked for the way the pointer asks for it, through help
 * events sent to the child under a point. The access banner reads FS's full-disk-access probe,
 * which ProbeOverride swaps for a flag the test flips, and only a recheck reads it again.
 */
#include <QApplication>
#include <QHelpEvent>
#include <QPushButton>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/files/fs.h"
#include "ui/components/bottom_bar.h"
#include "ui/components/full_disk_access_banner.h"
#include "ui/components/report_banner.h"
#include "ui/theme/palette.h"

namespace {

struct ReportCase {
    const char* name;
    CleanReport report;
    const char* symbol;
    QColor color;
};

// A report without errors shows the green checkmark even when nothing was removed. Any error
// switches to the orange triangle. The summary gives the number of failures but never their
// reasons.
TEST(ReportBanner, SymbolAndSummaryFollowTheReport) {
    CleanReport clean;
    clean.count = 3;
    clean.freed = 1'200'000;
    CleanReport nothing;
    CleanReport failures;
    failures.count = 1;
    failures.freed = 4096;
    failures.errors = {"a.log : Permission non accordée", "b.log : Permission non accordée"};
    const ReportCase cases[] = {
        {"clean", clean, "checkmark.circle.fill", SystemColor::green()},
        {"nothing removed", nothing, "checkmark.circle.fill", SystemColor::green()},
        {"two failures", failures, "exclamationmark.triangle.fill", SystemColor::orange()},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportBanner banner(c.report);
        EXPECT_EQ(banner.text(), QString::fromStdString(c.report.summary()));
        EXPECT_EQ(banner.symbol(), c.symbol);
        EXPECT_EQ(banner.symbolColor(), c.color);
    }
    EXPECT_TRUE(ReportBanner(nothing).text().startsWith("0 élément(s) supprimé(s), "));
    EXPECT_TRUE(ReportBanner(failures).text().endsWith(" 2 élément(s) n'ont pas pu être supprimés."));
    EXPECT_FALSE(ReportBanner(failures).text().contains("Permission"));
}

// setReport replaces the symbol and the text together, so nothing of the failed report remains.
TEST(ReportBanner, ANewReportReplacesTheOldOne) {
    CleanReport failed;
    failed.errors = {"x : erreur"};
    ReportBanner banner(failed);
    banner.setReport(CleanReport{});
    EXPECT_EQ(banner.symbol(), "checkmark.circle.fill");
    EXPECT_EQ(banner.text(), QString::fromStdString(CleanReport{}.summary()));
}

// What pointing at a place of the banner shows as tooltip: asked of the widget under that place,
// as the pointer does, so that the question travels up to whichever part of the banner answers.
QString toolTipAt(ReportBanner& banner, QPoint place) {
    // childAt returns the deepest child at the point, or null over the banner's bare background.
    // In that case the banner itself is asked.
    QWidget* under = banner.childAt(place);
    QWidget* asked = under ? under : &banner;
    const QPoint local = asked->mapFrom(&banner, place);
    QHelpEvent event(QEvent::ToolTip, local, asked->mapToGlobal(local));
    QApplication::sendEvent(asked, &event);
    // The tooltip is hidden after reading so that each call starts with none visible.
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// The banner is shown inside a 700 by 120 page so that its children have real geometry for
// childAt. The "<b>" name checks escaping, and the twenty errors check a long list.
TEST(ReportBanner, AFailedReportNamesItsFailuresInTheBannersTooltip) {
    CleanReport failures;
    failures.count = 1;
    failures.errors = {"a.log : Permission non accordée", "<b>.log : Opération non permise"};
    CleanReport many;
    for (int i = 0; i < 20; ++i) many.errors.push_back("cache" + std::to_string(i) + " : refusé");
    struct Case { const char* name; CleanReport report; };
    // The clean case has no errors, hence empty details, so no point may show a tooltip.
    const Case cases[] = {{"clean", CleanReport{3, 1'000, {}}}, {"two failures", failures}, {"twenty failures", many}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* banner = new ReportBanner(CleanReport{});
        layout->addWidget(banner);
        page.resize(700, 120);
        page.show();
        banner->setReport(c.report);
        const QString details = QString::fromStdString(c.report.details());
        EXPECT_EQ(banner->details(), details);
        // The symbol, the sentence and the room beside it all lead to the same reasons.
        for (QPoint place : {QPoint(45, banner->height() / 2), QPoint(80, banner->height() / 2),
                             QPoint(banner->width() - 40, banner->height() / 2)}) {
            const QString shown = toolTipAt(*banner, place);
            if (details.isEmpty()) {
                EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
                continue;
            }
            // The tooltip is the details converted from plain text with normal whitespace. Markup
            // in a name is escaped rather than applied.
            EXPECT_EQ(shown, Qt::convertFromPlainText(details, Qt::WhiteSpaceNormal));
            // Names are shown as written, never read as markup.
            for (const QString& line : details.split('\n'))
                EXPECT_TRUE(shown.contains(line.toHtmlEscaped())) << line.toStdString();
        }
    }
    // The reasons go with the report that gave them.
    ReportBanner banner(failures);
    // Replacing a failed report with an empty one must clear both the details and the tooltip.
    banner.setReport(CleanReport{});
    EXPECT_TRUE(banner.details().isEmpty());
    EXPECT_TRUE(toolTipAt(banner, QPoint(80, banner.height() / 2)).isEmpty());
}

TEST(BottomBar, HoldsItsControlsInOneRow) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new BottomBar;
    layout->addWidget(bar);
    auto* left = new QPushButton("Tout sélectionner");
    auto* right = new QPushButton("Mettre à la corbeille");
    bar->addWidget(left);
    bar->addWidget(right);
    page.resize(800, 200);
    page.show();
    // QRect::right() is left + width − 1, so the −1 turns the difference into the gap between the
    // buttons: 12 pixels.
    EXPECT_EQ(right->geometry().left() - left->geometry().right() - 1, 12);
    EXPECT_EQ(left->geometry().center().y(), right->geometry().center().y());
    // 20 outside and 18 inside the bar on the left.
    EXPECT_EQ(left->mapTo(&page, QPoint(0, 0)).x(), 38);
}

// Replaces the access probe for one test.
class ProbeOverride {
public:
    // The probe reads *granted on each call, so the test can flip the flag after installing it.
    // The destructor installs an empty function again.
    explicit ProbeOverride(bool* granted) { FS::setFullDiskAccessProbe([granted] { return *granted; }); }
    ~ProbeOverride() { FS::setFullDiskAccessProbe({}); }
};

TEST(FullDiskAccessBanner, ANoticeMadeWithAccessShowsNothingAndTakesNoSpace) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* banner = new FullDiskAccessBanner(true);
    layout->addWidget(banner);
    page.show();
    EXPECT_FALSE(banner->isVisible());
    // isHidden shows the banner was hidden explicitly, not merely left invisible, so the layout
    // gives it no space.
    EXPECT_TRUE(banner->isHidden());
}

TEST(FullDiskAccessBanner, WithoutAccessItAsksForItInFrench) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* banner = new FullDiskAccessBanner(false);
    layout->addWidget(banner);
    page.show();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->text(), "Pour tout analyser, autorisez « Accès complet au disque » pour Tessora.");
    EXPECT_EQ(banner->openSettingsButton()->text(), "Ouvrir les Réglages");
    EXPECT_EQ(banner->recheckButton()->text(), "Revérifier");
}

// Opening the settings does not call the probe again. hasAccess stays false even though the probe
// would now answer true.
TEST(FullDiskAccessBanner, OpeningTheSettingsLeavesTheNoticeInPlace) {
    bool granted = true;  // granted meanwhile, but nobody checked again
    ProbeOverride probe(&granted);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* banner = new FullDiskAccessBanner(false);
    layout->addWidget(banner);
    page.show();
    banner->openSettingsButton()->click();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(banner->hasAccess());
}

// A recheck with access still denied keeps the notice and emits nothing. Once access is granted, a
// recheck hides it and emits accessChanged exactly once, with true.
TEST(FullDiskAccessBanner, RecheckingRemovesTheNoticeOnlyOnceAccessIsGranted) {
    bool granted = false;
    ProbeOverride probe(&granted);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* banner = new FullDiskAccessBanner(false);
    layout->addWidget(banner);
    page.show();
    std::vector<bool> changes;
    QObject::connect(banner, &FullDiskAccessBanner::accessChanged, [&](bool access) { changes.push_back(access); });

    banner->recheckButton()->click();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_TRUE(changes.empty());

    granted = true;
    banner->recheckButton()->click();
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(banner->hasAccess());
    EXPECT_EQ(changes, std::vector<bool>{true});
}

} // namespace
