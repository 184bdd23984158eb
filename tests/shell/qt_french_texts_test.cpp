#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "support/temp_tree.h"
#include "ui/components/pick_folder.h"
#include "ui/shell/qt_french_texts.h"

namespace {

// Qt's French texts for the length of a test, installed while the process speaks English.
class QtFrenchTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        french = QtFrenchTexts::install(*QCoreApplication::instance());
        ASSERT_NE(french, nullptr) << "Qt's French translations are not installed";
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(french);
        delete french;
        QLocale::setDefault(QLocale::system());
    }
    QTranslator* french = nullptr;
};

QStringList actionTexts(QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    return texts;
}

} // namespace

TEST_F(QtFrenchTextsTest, TheSearchFieldsMenuAndTheStandardButtonsAreFrench) {
    QLineEdit field;
    std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    const QStringList texts = actionTexts(*menu);
    for (const char* french : {"Annuler", "Copier", "Coller", "Tout sélectionner"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(french))) << texts.join(QStringLiteral(" | ")).toStdString();

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove(QLatin1Char('&')), "Annuler");
}

TEST_F(QtFrenchTextsTest, TheFolderChooserSpeaksFrenchAroundItsChoisirButton) {
    TempTree tree;
    QStringList labels;
    QTimer::singleShot(0, [&labels] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        for (auto label : {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::Accept, QFileDialog::Reject})
            labels << dialog->labelText(label);
        dialog->reject();
    });
    FS::pickFolder(tree.root());
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0], QString::fromUtf8("Voir dans :"));
    EXPECT_NE(labels[1], "Directory:");
    EXPECT_EQ(labels[2], "Choisir");
    EXPECT_EQ(labels[3].remove(QLatin1Char('&')), "Annuler");
}
