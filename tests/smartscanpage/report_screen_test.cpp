// The report after a clean says what happened: a check mark only when something went, the items
// left in place counted without a cause it does not know, and named when the sentence is pointed
// at or reached with Tab.
#include <QLabel>
#include <QTest>
#include <QTextDocument>
#include <filesystem>

#include "page_fixture.h"
#include "ui/components/reasons_focus.h"
#include "ui/pages/smartscan/report_screen.h"
#include "ui/theme/focus_ring.h"

namespace {

TEST_F(SmartScanPageTest, AReportOfRefusalsShowsTheWarningAndNamesTheItemsLeftInPlace) {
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
    EXPECT_EQ(failed.count, 0);
    EXPECT_EQ(report->markSymbol(), "exclamationmark.triangle.fill");
    EXPECT_EQ(report->sentence(), "0 éléments nettoyés, " + QString::fromStdString(failed.failureSentence()));
    EXPECT_FALSE(report->sentence().contains("en cours d'utilisation")) << "nothing was in use";
    // The tooltip goes on from the sentence it explains, in its words, then names each item.
    const QString toolTip = report->sentenceLabel()->toolTip();
    QTextDocument read;
    read.setHtml(toolTip);
    const QStringList lines = read.toPlainText().split('\n');
    ASSERT_EQ(lines.size(), qsizetype(failed.errors.size()) + 1) << read.toPlainText().toStdString();
    EXPECT_EQ(lines.front().toStdString(), report->sentence().toStdString());
    for (std::size_t i = 0; i < failed.errors.size(); ++i) EXPECT_EQ(lines[qsizetype(i) + 1].toStdString(), failed.errors[i]);

    // The reasons are reached from the keyboard: the sentence is a stop that shows them.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QWidget* sentence = report->sentenceLabel();
    bool reached = false;
    for (int press = 0; press < 10 && !reached; ++press) {
        QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
        reached = QApplication::focusWidget() == sentence;
    }
    ASSERT_TRUE(reached) << "Tab never reaches the sentence";
    ASSERT_NE(ReasonsFocus::shownFor(sentence), nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(ReasonsFocus::shownFor(sentence))->text(), toolTip);
    EXPECT_NE(FocusRing::shownFor(sentence), nullptr);

    // A clean that takes everything has nothing to name and its check mark back.
    std::filesystem::remove(tree.path("home/.local/share/Trash/files"));
    report = cleanAndReport();
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(page->model().report().errors.empty());
    EXPECT_GT(page->model().report().count, 0);
    EXPECT_EQ(report->markSymbol(), "checkmark");
    EXPECT_TRUE(report->sentenceLabel()->toolTip().isEmpty());
    EXPECT_EQ(report->sentenceLabel()->focusPolicy(), Qt::NoFocus);
}

} // namespace
