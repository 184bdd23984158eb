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
    const QString folder = QString::fromStdString(tree.dir("Photos"));
    const timeval modified = {QDateTime(QDate(2024, 3, 5), QTime(14, 7)).toSecsSinceEpoch(), 0};
    const timeval times[2] = {modified, modified};
    ASSERT_EQ(utimes(QFile::encodeName(folder).constData(), times), 0);
    std::string type, date;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* details = dialog->findChild<QTreeView*>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(details, nullptr);
        // The chooser reads a folder's details on a thread of its own.
        const QModelIndex photos = model->index(folder);
        const QDeadlineTimer patience(10000);
        while (model->type(photos).isEmpty() && !patience.hasExpired()) QTest::qWait(10);
        auto shown = [&](int column) {
            const QModelIndex cell = model->index(photos.row(), column, photos.parent());
            const auto* proxy = qobject_cast<const QAbstractProxyModel*>(details->model());
            return (proxy ? proxy->mapFromSource(cell) : cell).data().toString().toStdString();
        };
        type = shown(2);
        date = shown(3);
        dialog->reject();
    });
    FS::pickFolder(tree.root());
    EXPECT_EQ(type, "Dossier");
    EXPECT_EQ(date, "05/03/2024 14:07");
}

// A French date and the French title of its column, each whole in the chooser's detail list.
TEST_F(QtFrenchTextsTest, TheFolderChoosersDateColumnHoldsAWholeDateUnderAWholeTitle) {
    TempTree tree;
    const QString folder = QString::fromStdString(tree.dir("Photos"));
    // A late December evening: among the widest digits a date and a time can have.
    const timeval modified = {QDateTime(QDate(2024, 12, 28), QTime(22, 48)).toSecsSinceEpoch(), 0};
    const timeval times[2] = {modified, modified};
    ASSERT_EQ(utimes(QFile::encodeName(folder).constData(), times), 0);
    int width = 0, dateNeeds = 0, titleNeeds = 0;
    std::string date;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* model = dialog->findChild<QFileSystemModel*>();
        auto* details = dialog->findChild<QTreeView*>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(details, nullptr);
        const QModelIndex photos = model->index(folder);
        const QDeadlineTimer patience(10000);
        while (model->type(photos).isEmpty() && !patience.hasExpired()) QTest::qWait(10);
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(details->model());
        const QModelIndex cell = model->index(photos.row(), 3, photos.parent());
        const QString shown = (proxy ? proxy->mapFromSource(cell) : cell).data().toString();
        date = shown.toStdString();
        // Each text keeps the style's margin on both sides, as the list and its header draw it.
        const int margins = 2 * (details->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, details) + 1);
        dateNeeds = details->fontMetrics().horizontalAdvance(shown) + margins;
        const QString title = details->model()->headerData(3, Qt::Horizontal).toString();
        titleNeeds = details->header()->fontMetrics().horizontalAdvance(title) +
                     2 * details->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, details->header());
        width = details->header()->sectionSize(3);
        dialog->reject();
    });
    FS::pickFolder(tree.root());
    EXPECT_EQ(date, "28/12/2024 22:48");
    EXPECT_GE(width, dateNeeds);
    EXPECT_GE(width, titleNeeds);
}
