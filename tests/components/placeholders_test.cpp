/*
 * Tests the placeholder views: EmptyState shows a symbol, title and message as plain text and
 * wraps a long message in a narrow column centred in its page. ScanningView shows a message whose
 * spinner runs only while the view is on screen.
 */
#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "ui/components/activity_spinner.h"
#include "ui/components/empty_state.h"
#include "ui/components/scanning_view.h"

namespace {

TEST(EmptyState, ShowsItsSymbolTitleAndMessage) {
    EmptyState state("doc.zipper", "Aucun gros fichier", "Rien au-dessus du seuil.");
    EXPECT_EQ(state.icon(), "doc.zipper");
    EXPECT_EQ(state.title(), "Aucun gros fichier");
    EXPECT_EQ(state.message(), "Rien au-dessus du seuil.");
    state.setContent("square.on.square", "Aucun doublon", "Tout est unique.");
    EXPECT_EQ(state.icon(), "square.on.square");
    EXPECT_EQ(state.title(), "Aucun doublon");
    EXPECT_EQ(state.message(), "Tout est unique.");
}

TEST(EmptyState, ALongMessageWrapsWithin420PointsCentredInThePage) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    // Four repeats make the message far wider than 420 points, so it has to wrap.
    const QString message = QString("Les applications installées dans /Applications apparaissent ici ; ").repeated(4);
    auto* state = new EmptyState("trash.square", "Choisissez une appli", message);
    layout->addWidget(state);
    page.resize(1000, 700);
    page.show();

    // With zero margins the state fills the page, so its centre is the page's centre.
    EXPECT_EQ(state->size(), page.size());
    QLabel* shown = nullptr;
    for (QLabel* label : state->findChildren<QLabel*>())
        if (label->text() == message) shown = label;
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->wordWrap());
    EXPECT_TRUE(shown->alignment() & Qt::AlignHCenter);
    EXPECT_LE(shown->width(), 420);
    // More than two line heights proves the message really wrapped.
    EXPECT_GT(shown->height(), 2 * shown->fontMetrics().height());
    const QRect inPage(shown->mapTo(&page, QPoint(0, 0)), shown->size());
    // Within 2 pixels of the page's horizontal centre.
    EXPECT_NEAR(inPage.center().x(), page.width() / 2, 2);
}

TEST(EmptyState, MessagesAreShownAsPlainText) {
    EmptyState state("folder", "<b>titre</b>", "<i>message</i>");
    // Every label is plain text, so the tags in the title and message show as written.
    for (QLabel* label : state.findChildren<QLabel*>()) EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST(ScanningView, ShowsItsMessageAndSpinsOnlyWhileShown) {
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* view = new ScanningView("Analyse des caches…");
    layout->addWidget(view);
    EXPECT_EQ(view->message(), "Analyse des caches…");
    // Before the page is shown the spinner is idle; showing starts it and hiding stops it.
    EXPECT_FALSE(view->spinner()->isSpinning());
    page.show();
    EXPECT_TRUE(view->spinner()->isSpinning());
    page.hide();
    EXPECT_FALSE(view->spinner()->isSpinning());
    view->setMessage("Recherche…");
    EXPECT_EQ(view->message(), "Recherche…");
}

} // namespace
