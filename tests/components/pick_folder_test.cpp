/*
 * Tests FS::pickFolder, which opens a modal QFileDialog and returns the chosen folder, or nothing
 * when cancelled. Because the chooser blocks, each test queues its answer with whenChooserOpens
 * before the call. The zero-delay timer then runs inside the dialog's own event loop, where it
 * inspects, accepts or rejects the chooser. TempTree supplies the temporary folders.
 */
#include "ui/components/pick_folder.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/temp_tree.h"

namespace {

// Runs `answer` on the chooser once it is up.
void whenChooserOpens(std::function<void(QFileDialog*)> answer) {
    // A zero-delay timer fires only once an event loop runs, here the chooser's modal loop;
    // `answer` is copied in so it outlives this call.
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

TEST(PickFolder, CancellingGivesNothing) {
    TempTree tree;
    whenChooserOpens([](QFileDialog* dialog) { dialog->reject(); });
    // A rejected chooser gives an empty optional.
    EXPECT_FALSE(FS::pickFolder(tree.root()).has_value());
}

TEST(PickFolder, ChoosesOneFolderFromTheStartFolderWithAChoisirButton) {
    TempTree tree;
    const std::string start = tree.dir("Documents/Photos");
    QString prompt;
    QFileDialog::FileMode mode{};
    whenChooserOpens([&](QFileDialog* dialog) {
        prompt = dialog->labelText(QFileDialog::Accept);
        mode = dialog->fileMode();
        // Accepting with nothing picked must return the start folder itself.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = FS::pickFolder(start);
    EXPECT_EQ(prompt, "Choisir");
    EXPECT_EQ(mode, QFileDialog::Directory);
    ASSERT_TRUE(chosen.has_value());
    // Compared as canonical paths, so two spellings of the same folder still match.
    EXPECT_EQ(QDir(QString::fromStdString(*chosen)).canonicalPath(),
              QDir(QString::fromStdString(start)).canonicalPath());
}

TEST(PickFolder, OpensLargeEnoughToReadALongPathAndAScreenOfFolders) {
    TempTree tree;
    // A deep path with spaces, long enough to show whether the path field is wide enough to read.
    const std::string start = tree.dir("Documents/Projets clients/Archives 2024/Photos du chantier");
    int lines = 0, pathCharacters = 0;
    QSize size, screen;
    whenChooserOpens([&](QFileDialog* dialog) {
        size = dialog->size();
        screen = dialog->screen()->availableSize();
        const QFontMetrics metrics(dialog->font());
        // Width over average character width estimates how many characters fit: a 600-pixel field
        // with 8-pixel characters holds 75. If the field is not found the count stays 0 and fails.
        if (auto* path = dialog->findChild<QWidget*>(QStringLiteral("lookInCombo")))
            pathCharacters = path->width() / metrics.averageCharWidth();
        for (auto* list : dialog->findChildren<QAbstractItemView*>())
            if (list->isVisible()) lines = std::max(lines, list->viewport()->height() / metrics.height());
        dialog->reject();
    });
    FS::pickFolder(start);
    EXPECT_GE(pathCharacters, 60);
    EXPECT_GE(lines, 15);
    EXPECT_LE(size.width(), screen.width());
    EXPECT_LE(size.height(), screen.height());
}

// The chooser's list offers, from its menu over a folder and its new-folder button, to create,
// rename and delete (for good): none of them is on offer.
TEST(PickFolder, OnlyChoosesAndNeverCreatesRenamesOrDeletes) {
    TempTree tree;
    const std::string start = tree.dir("Documents");
    const QString photos = QString::fromStdString(tree.dir("Documents/Photos"));
    std::vector<std::string> offered, enabled;
    bool newFolderButton = true;
    whenChooserOpens([&](QFileDialog* dialog) {
        auto* files = dialog->findChild<QFileSystemModel*>();
        ASSERT_NE(files, nullptr);
        const QDeadlineTimer patience(10000);
        while (!files->index(photos).isValid() && !patience.hasExpired()) QTest::qWait(10);
        // Starts true, so a missing or enabled new-folder button both fail the check.
        if (auto* button = dialog->findChild<QWidget*>(QStringLiteral("newFolderButton"))) newFolderButton = button->isEnabled();
        // The menu of the list shown, opened over the folder as a right click does.
        QAbstractItemView* list = nullptr;
        // The chooser may show either a list or a detail view; whichever is visible gets the menu.
        for (const char* name : {"listView", "treeView"})
            if (auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name)); view && view->isVisible()) list = view;
        ASSERT_NE(list, nullptr);
        const auto* proxy = qobject_cast<const QAbstractProxyModel*>(list->model());
        // The view may see the files through a proxy model, so the source index is mapped into the
        // view's model.
        const QModelIndex folder = proxy ? proxy->mapFromSource(files->index(photos)) : files->index(photos);
        ASSERT_TRUE(folder.isValid());
        while (list->visualRect(folder).isEmpty() && !patience.hasExpired()) QTest::qWait(10);
        list->setCurrentIndex(folder);
        // The menu runs its own loop while the signal is handled; this timer fires there, lists
        // every action by object name, records the enabled ones that would create, rename or
        // delete, and closes the menu.
        QTimer::singleShot(0, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (QAction* action : menu->actions()) {
                    if (action->isSeparator()) continue;
                    const std::string name = action->objectName().toStdString();
                    offered.push_back(name);
                    if (action->isEnabled() &&
                        (name == "qt_rename_action" || name == "qt_delete_action" || name == "qt_new_folder_action"))
                        enabled.push_back(name);
                }
                menu->close();
            }
        });
        // Emitting the signal at the folder's centre does what a right click there does.
        emit list->customContextMenuRequested(list->visualRect(folder).center());
        dialog->reject();
    });
    FS::pickFolder(start);
    EXPECT_FALSE(newFolderButton);
    // Finding Qt's delete action proves the menu read was the chooser's own; none of the three may
    // be enabled.
    EXPECT_NE(std::find(offered.begin(), offered.end(), "qt_delete_action"), offered.end()) << "Qt's own menu was read: " << ::testing::PrintToString(offered);
    EXPECT_EQ(enabled, std::vector<std::string>{});
}

} // namespace
