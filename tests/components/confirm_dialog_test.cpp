/*
 * Tests ConfirmDialog's texts, its answers and which keys accept it for each kind of action. ask()
 * runs the dialog modally, so each answer is queued beforehand with answerNextDialog. The queued
 * call runs inside ask's event loop and finds the dialog as the active modal widget. Keys go
 * either straight to the dialog with press, or through the window as the desktop sends them, which
 * reaches the focused button.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "ui/components/confirm_dialog.h"

namespace {

// Answers the dialog that `ask` opens once the event loop runs it.
template <typename Answer>
void answerNextDialog(Answer answer) {
    // A zero timer fires only once an event loop runs, here the modal loop inside ask(), so the
    // dialog already exists. A failing ASSERT_NE leaves only this lambda.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<ConfirmDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

// Sends just a key press, synchronously, to the target widget itself rather than to its focused
// child.
void press(QWidget* target, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
}

} // namespace

// The message holds "<b>", and its plain-text format makes that markup show as written.
TEST(ConfirmDialog, ShowsItsTextsAsPlainText) {
    ConfirmDialog dialog("Mettre 2 fichier(s) à la Corbeille ?", "<b>1 Ko</b> seront déplacés", "Mettre à la Corbeille",
                         ConfirmDialog::reversible);
    auto* title = dialog.findChild<QLabel*>("confirmTitle");
    auto* message = dialog.findChild<QLabel*>("confirmMessage");
    ASSERT_TRUE(title && message);
    EXPECT_EQ(title->text(), "Mettre 2 fichier(s) à la Corbeille ?");
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_EQ(dialog.actionButton()->text(), "Mettre à la Corbeille");
    EXPECT_EQ(dialog.cancelButton()->text(), "Annuler");
}

TEST(ConfirmDialog, AnswersWhatTheUserChose) {
    struct Case { const char* name; std::function<void(ConfirmDialog*)> answer; bool expected; };
    const Case cases[] = {
        {"action button", [](ConfirmDialog* d) { d->actionButton()->click(); }, true},
        {"cancel button", [](ConfirmDialog* d) { d->cancelButton()->click(); }, false},
        {"Escape", [](ConfirmDialog* d) { press(d, Qt::Key_Escape); }, false},
        {"Return", [](ConfirmDialog* d) { press(d, Qt::Key_Return); }, true},
    };
    for (const auto& c : cases) {
        answerNextDialog(c.answer);
        EXPECT_EQ(ConfirmDialog::ask(nullptr, "Nettoyer ?", "", "Nettoyer", ConfirmDialog::destructiveToTrash), c.expected)
            << c.name;
    }
}

// Return, Enter and Space accept only for kinds that can be undone. For permanent and for
// quitting, the focus starts off the action, so the user must Tab to it before Return or Space
// accepts.
TEST(ConfirmDialog, ReturnChoosesTheActionOnlyWhenItCanBeUndone) {
    constexpr ConfirmDialog::Kind quitting{.destructive = false, .undoable = false};
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    };
    struct Case {
        const char* name;
        ConfirmDialog::Kind kind;
        std::vector<Key> keys;
        bool expected;
    };
    const Case cases[] = {
        {"Return, a move to the Trash", ConfirmDialog::reversible, {{Qt::Key_Return}}, true},
        {"Return, a red move to the Trash", ConfirmDialog::destructiveToTrash, {{Qt::Key_Return}}, true},
        {"Space, a move to the Trash", ConfirmDialog::reversible, {{Qt::Key_Space}}, true},
        {"Return, for good", ConfirmDialog::permanent, {{Qt::Key_Return}}, false},
        {"Enter, for good", ConfirmDialog::permanent, {{Qt::Key_Enter, Qt::KeypadModifier}}, false},
        {"Space, for good", ConfirmDialog::permanent, {{Qt::Key_Space}}, false},
        {"Return, quitting an application", quitting, {{Qt::Key_Return}}, false},
        {"Tab to the action and Return, for good", ConfirmDialog::permanent, {{Qt::Key_Tab}, {Qt::Key_Return}}, true},
        {"Tab to the action and Space, for good", ConfirmDialog::permanent, {{Qt::Key_Tab}, {Qt::Key_Space}}, true},
        {"Escape, a move to the Trash", ConfirmDialog::reversible, {{Qt::Key_Escape}}, false},
    };
    for (const Case& c : cases) {
        // The keys as the desktop sends them: to the dialog's window, so to its focused button.
        answerNextDialog([keys = c.keys](ConfirmDialog* dialog) {
            // Waits for the dialog's window to become active, so that the keys sent to its window
            // handle reach its focused button.
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            for (const Key& key : keys) QTest::keyClick(dialog->windowHandle(), key.key, key.modifiers);
            // A key that chose nothing leaves the dialog open: it is cancelled here.
            if (dialog->isVisible()) QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
        EXPECT_EQ(ConfirmDialog::ask(nullptr, "Vider la Corbeille ?", "C'est définitif.", "Vider", c.kind), c.expected)
            << c.name;
    }
}

TEST(ConfirmDialog, IsTallEnoughForATitleOverSeveralLines) {
    QWidget page;
    page.resize(800, 600);
    page.show();
    auto* dialog = new ConfirmDialog("Désactiver « Adobe · ccxprocess very long label that keeps going and going and "
                                     "going until the end agent » ?",
                                     "Le service est arrêté et son fichier part à la Corbeille. L'appli qui l'a "
                                     "installé peut le recréer à son prochain lancement.",
                                     "Désactiver", ConfirmDialog::reversible, &page);
    // open() shows the dialog without blocking, and processEvents lets its layout settle before
    // the sizes are read.
    dialog->open();
    QApplication::processEvents();
    auto* title = dialog->findChild<QLabel*>("confirmTitle");
    ASSERT_NE(title, nullptr);
    // A wanted height above two lines proves the title wraps. The next check proves that the label
    // actually got that height.
    EXPECT_GT(title->heightForWidth(title->width()), title->fontMetrics().height() * 2);
    EXPECT_GE(title->height(), title->heightForWidth(title->width()));
}
