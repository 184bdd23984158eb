/*
 * Checks the uninstaller list model. setApps fills rows from InstalledApp records, which the app
 * helper builds, and the rows expose display, version and size-text roles. rowOf maps a bundle
 * path back to its row. When setApps gets the same bundles again it updates only the changed rows,
 * while a different set resets the model.
 */
#include <gtest/gtest.h>

#include "core/files/fmt.h"
#include "ui/pages/uninstaller/app_list_model.h"

using UninstallerPage::AppListModel;

namespace {

// An application as listed; with a size, as measured.
InstalledApp app(const std::string& name, std::optional<std::string> version, std::optional<std::int64_t> size = {}) {
    // Unmeasured and measured-as-zero both store a size of 0; only the trailing flag, true when a
    // size was passed, tells them apart.
    return InstalledApp{"/Applications/" + name + ".app", name, std::nullopt, std::move(version), size.value_or(0),
                        size.has_value()};
}

TEST(AppListModel, SizeShowsAnEllipsisUntilMeasuredThenTheFigureZeroIncluded) {
    struct Case { std::optional<std::int64_t> measured; QString shown; };
    const Case cases[] = {
        {std::nullopt, QStringLiteral("…")},
        {0, QString::fromStdString(Fmt::bytes(0))},
        {1, QString::fromStdString(Fmt::bytes(1))},
        {3'400'000, QString::fromStdString(Fmt::bytes(3'400'000))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppListModel::sizeText(app("Chess", std::nullopt, c.measured)), c.shown) << c.measured.value_or(-1);
    // Guards the table above: if zero bytes were formatted as the ellipsis, the first two cases
    // could not tell an unmeasured bundle from an empty one.
    EXPECT_NE(Fmt::bytes(0), "…");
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
    rows.setApps({app("Chess\r\nHelper\xE2\x81\xA7\xE2\x80\x8F", "1.2\n(beta)")});
    // The expected text shows the line break becoming a space and the trailing escaped characters
    // disappearing from the name.
    EXPECT_EQ(rows.index(0).data().toString(), "Chess Helper");
    EXPECT_EQ(rows.index(0).data(Qt::AccessibleTextRole).toString(), "Chess Helper");
    EXPECT_EQ(rows.index(0).data(AppListModel::VersionRole).toString(), "1.2 (beta)");
}

TEST(AppListModel, SizesArrivingKeepTheRows) {
    AppListModel rows;
    rows.setApps({app("Chess", std::nullopt), app("Notes", std::nullopt)});
    int resets = 0;
    std::vector<int> changedRows;
    QObject::connect(&rows, &AppListModel::modelReset, [&] { ++resets; });
    QObject::connect(&rows, &AppListModel::dataChanged, [&](const QModelIndex& from) { changedRows.push_back(from.row()); });

    // Same bundles in the same order: only Notes changes, from unmeasured to 7000 bytes, so only
    // row 1 is reported and no reset happens.
    rows.setApps({app("Chess", std::nullopt), app("Notes", std::nullopt, 7000)});
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(changedRows, std::vector<int>{1});
    EXPECT_EQ(rows.index(1).data(AppListModel::SizeTextRole).toString(), QString::fromStdString(Fmt::bytes(7000)));

    // A bundle that measures nothing is news to its row as well.
    changedRows.clear();
    // Chess keeps a size of 0 but becomes measured, so row 0 is still reported as changed.
    rows.setApps({app("Chess", std::nullopt, 0), app("Notes", std::nullopt, 7000)});
    EXPECT_EQ(changedRows, std::vector<int>{0});
    EXPECT_EQ(rows.index(0).data(AppListModel::SizeTextRole).toString(), QString::fromStdString(Fmt::bytes(0)));

    // Other applications make other rows.
    rows.setApps({app("Notes", std::nullopt, 7000)});
    // The bundle list now differs, so the model resets instead of signalling row changes.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(rows.rowCount(), 1);
}

} // namespace
