#include <gtest/gtest.h>

#include "core/files/fmt.h"
#include "ui/pages/uninstaller/app_list_model.h"

using UninstallerPage::AppListModel;

namespace {

InstalledApp app(const std::string& name, std::optional<std::string> version, std::int64_t size = 0) {
    return InstalledApp{"/Applications/" + name + ".app", name, std::nullopt, std::move(version), size};
}

TEST(AppListModel, SizeShowsAnEllipsisUntilMeasured) {
    struct Case { std::int64_t size; QString shown; };
    const Case cases[] = {
        {0, QStringLiteral("…")},
        {-1, QStringLiteral("…")},
        {1, QString::fromStdString(Fmt::bytes(1))},
        {3'400'000, QString::fromStdString(Fmt::bytes(3'400'000))},
    };
    for (const Case& c : cases) EXPECT_EQ(AppListModel::sizeText(c.size), c.shown) << c.size;
}

TEST(AppListModel, RowsShowNameVersionAndSize) {
    AppListModel rows;
    rows.setApps({app("Chess", "3.18", 5000), app("Notes", std::nullopt)});
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.index(0).data().toString(), "Chess");
    EXPECT_EQ(rows.index(0).data(AppListModel::VersionRole).toString(), "3.18");
    EXPECT_EQ(rows.index(0).data(AppListModel::SizeTextRole).toString(), QString::fromStdString(Fmt::bytes(5000)));
    // Without a version the row shows only the name.
    EXPECT_FALSE(rows.index(1).data(AppListModel::VersionRole).isValid());
    EXPECT_EQ(rows.index(1).data(AppListModel::SizeTextRole).toString(), "…");
    EXPECT_EQ(rows.rowOf("/Applications/Notes.app"), 1);
    EXPECT_EQ(rows.rowOf("/Applications/Gone.app"), std::nullopt);
}

TEST(AppListModel, ABundleNameShowsOnOneLineInReadingOrder) {
    AppListModel rows;
    rows.setApps({app("Chess\r\nHelper\xE2\x81\xA7\xE2\x80\x8F", "1")});
    EXPECT_EQ(rows.index(0).data().toString(), "ChessHelper");
    EXPECT_EQ(rows.index(0).data(Qt::AccessibleTextRole).toString(), "ChessHelper");
}

TEST(AppListModel, SizesArrivingKeepTheRows) {
    AppListModel rows;
    rows.setApps({app("Chess", std::nullopt), app("Notes", std::nullopt)});
    int resets = 0;
    std::vector<int> changedRows;
    QObject::connect(&rows, &AppListModel::modelReset, [&] { ++resets; });
    QObject::connect(&rows, &AppListModel::dataChanged, [&](const QModelIndex& from) { changedRows.push_back(from.row()); });

    rows.setApps({app("Chess", std::nullopt), app("Notes", std::nullopt, 7000)});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changedRows, std::vector<int>{1});
    EXPECT_EQ(rows.index(1).data(AppListModel::SizeTextRole).toString(), QString::fromStdString(Fmt::bytes(7000)));

    // Other applications make other rows.
    rows.setApps({app("Notes", std::nullopt, 7000)});
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(rows.rowCount(), 1);
}

} // namespace
