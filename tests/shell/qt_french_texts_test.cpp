#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>
#include <memory>
#include <sys/time.h>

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

// The chooser's detail list as the user sees it, once the chooser has read a folder's details.
struct ChooserDetails {
    QTreeView* list;
    QFileSystemModel* model;
    QModelIndex folder;

    // The text the list shows in `column` for the folder.
    QString shown(int column) const {
        const QModelIndex cell = model->index(folder.row(), column, folder.parent());
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(list->model());
        return (proxy ? proxy->mapFromSource(cell) : cell).data().toString();
    }
};

// Makes the folder `name` in `tree`, modified at `modified`, opens the folder chooser on the tree
// and hands `look` its details for that folder, then closes the chooser.
void lookAtChooser(TempTree& tree, const std::string& name, const QDateTime& modified,
                   const std::function<void(const ChooserDetails&)>& look) {
    const QString folder = QString::fromStdString(tree.dir(name));
    const timeval time = {modified.toSecsSinceEpoch(), 0};
    const timeval times[2] = {time, time};
    ASSERT_EQ(utimes(QFile::encodeName(folder).constData(), times), 0);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* list = dialog->findChild<QTreeView*>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(list, nullptr);
        // The chooser reads a folder's details on a thread of its own.
        const QModelIndex index = model->index(folder);
        const QDeadlineTimer patience(10000);
        while (model->type(index).isEmpty() && !patience.hasExpired()) QTest::qWait(10);
        look(ChooserDetails{list, model, index});
        dialog->reject();
    });
    FS::pickFolder(tree.root());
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

TEST_F(QtFrenchTextsTest, QtsOwnFormatsAreFrench) {
    const QLocale formats;
    EXPECT_EQ(formats.name().toStdString(), "fr_FR");
    EXPECT_EQ(formats.toString(QDate(2024, 3, 5), QLocale::LongFormat).toStdString(), "mardi 5 mars 2024");
    EXPECT_EQ(formats.toString(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QLocale::ShortFormat).toStdString(),
              "05/03/2024 14:07");
}

// The Type and date columns of a folder in the chooser's detail list, as the list shows them.
TEST_F(QtFrenchTextsTest, TheFolderChoosersDetailsAreFrench) {
    TempTree tree;
    std::string type, date;
    lookAtChooser(tree, "Photos", QDateTime(QDate(2024, 3, 5), QTime(14, 7)), [&](const ChooserDetails& details) {
        type = details.shown(2).toStdString();
        date = details.shown(3).toStdString();
    });
    EXPECT_EQ(type, "Dossier");
    EXPECT_EQ(date, "05/03/2024 14:07");
}

// A French date and the French title of its column, each whole in the chooser's detail list.
TEST_F(QtFrenchTextsTest, TheFolderChoosersDateColumnHoldsAWholeDateUnderAWholeTitle) {
    TempTree tree;
    int width = 0, dateNeeds = 0, titleNeeds = 0;
    std::string date;
    // A late December evening: among the widest digits a date and a time can have.
    lookAtChooser(tree, "Photos", QDateTime(QDate(2024, 12, 28), QTime(22, 48)), [&](const ChooserDetails& details) {
        const QTreeView* list = details.list;
        const QString shown = details.shown(3);
        date = shown.toStdString();
        // Each text keeps the style's margin on both sides, as the list and its header draw it.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        dateNeeds = list->fontMetrics().horizontalAdvance(shown) + margins;
        const QString title = list->model()->headerData(3, Qt::Horizontal).toString();
        titleNeeds = list->header()->fontMetrics().horizontalAdvance(title) +
                     2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list->header());
        width = list->header()->sectionSize(3);
    });
    EXPECT_EQ(date, "28/12/2024 22:48");
    EXPECT_GE(width, dateNeeds);
    EXPECT_GE(width, titleNeeds);
}
