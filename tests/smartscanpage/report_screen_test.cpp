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

// Reached from the keyboard, the reasons show where a pointer on the sentence would show them:
// just under its words, from their start, though the line is centred in the page's whole width.
TEST_F(SmartScanPageTest, TheReasonsShowUnderTheSentenceTheyExplain) {
    layJunk();
    breakTrash();  // nothing can go to the Trash
    SmartScanView* page = showPage();
    page->model().start();
    runUntil(*page, Phase::results);
    page->model().clean();
    runUntil(*page, Phase::done);
    scheduler.advance(std::chrono::seconds(1));  // the report in place
    settle();
    auto* report = qobject_cast<ReportScreen*>(page->currentScreen());
    ASSERT_NE(report, nullptr);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QLabel* sentence = report->sentenceLabel();
    for (int press = 0; press < 10 && QApplication::focusWidget() != sentence; ++press)
        QTest::keyClick(host->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sentence);
    const QWidget* tip = ReasonsFocus::shownFor(sentence);
    ASSERT_NE(tip, nullptr);

    // The words as the label lays them out, on the screen.
    const QRect words = sentence->fontMetrics().boundingRect(sentence->contentsRect(),
                                                             int(sentence->alignment()) | Qt::TextWordWrap,
                                                             sentence->text());
    const QRect onScreen(sentence->mapToGlobal(words.topLeft()), words.size());
    ASSERT_GT(onScreen.left() - sentence->mapToGlobal(QPoint()).x(), 100) << "a line shorter than the page";
    EXPECT_LE(std::abs(tip->geometry().left() - onScreen.left()), 12)
        << "the tip starts at " << tip->geometry().left() << ", the words at " << onScreen.left();
    EXPECT_GE(tip->geometry().top(), onScreen.bottom()) << "under the words, not over them";
    EXPECT_LE(tip->geometry().top() - onScreen.bottom(), 12)
        << "the tip's top at " << tip->geometry().top() << ", the words' foot at " << onScreen.bottom();
}

} // namespace
