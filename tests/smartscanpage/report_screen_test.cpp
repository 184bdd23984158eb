// The report after a clean that left items in place names them when its sentence is pointed at.
#include <QLabel>
#include <QTextDocument>
#include <filesystem>

#include "page_fixture.h"
#include "ui/pages/smartscan/report_screen.h"

namespace {

TEST_F(SmartScanPageTest, TheItemsLeftInPlaceAreNamedInTheReportSentencesTooltip) {
    layJunk();
    SmartScanView* page = showPage();
    const auto cleanAndReport = [&] {
        page->model().start();
        runUntil(*page, Phase::results);
        page->model().clean();
        runUntil(*page, Phase::done);
        return qobject_cast<ReportScreen*>(page->currentScreen());
    };

    breakTrash();  // nothing can go to the Trash
    ReportScreen* report = cleanAndReport();
    ASSERT_NE(report, nullptr);
    const CleanReport& failed = page->model().report();
    ASSERT_FALSE(failed.errors.empty());
    EXPECT_TRUE(report->sentence().contains("laissés en place"));
    const QString toolTip = report->sentenceLabel()->toolTip();
    EXPECT_EQ(toolTip, Qt::convertFromPlainText(QString::fromStdString(failed.details()), Qt::WhiteSpaceNormal));
    for (const std::string& error : failed.errors)
        EXPECT_TRUE(toolTip.contains(QString::fromStdString(error).toHtmlEscaped())) << error;

    // A clean that takes everything has nothing to name.
    std::filesystem::remove(tree.path("home/.local/share/Trash/files"));
    report = cleanAndReport();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(page->model().report().errors.empty());
    EXPECT_GT(page->model().report().count, 0);
    EXPECT_TRUE(report->sentenceLabel()->toolTip().isEmpty());
}

} // namespace
