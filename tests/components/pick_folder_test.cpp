#include "ui/components/pick_folder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFileDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/temp_tree.h"

namespace {

// Runs `answer` on the chooser once it is up.
void whenChooserOpens(std::function<void(QFileDialog*)> answer) {
    QTimer::singleShot(0, [answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        answer(dialog);
    });
}

TEST(PickFolder, CancellingGivesNothing) {
    TempTree tree;
    whenChooserOpens([](QFileDialog* dialog) { dialog->reject(); });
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
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const auto chosen = FS::pickFolder(start);
    EXPECT_EQ(prompt, "Choisir");
    EXPECT_EQ(mode, QFileDialog::Directory);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QDir(QString::fromStdString(*chosen)).canonicalPath(),
              QDir(QString::fromStdString(start)).canonicalPath());
}

TEST(PickFolder, OpensLargeEnoughToReadALongPathAndAScreenOfFolders) {
    TempTree tree;
    const std::string start = tree.dir("Documents/Projets clients/Archives 2024/Photos du chantier");
    int lines = 0, pathCharacters = 0;
    QSize size, screen;
    whenChooserOpens([&](QFileDialog* dialog) {
        size = dialog->size();
        screen = dialog->screen()->availableSize();
        const QFontMetrics metrics(dialog->font());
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

} // namespace
