// The junk-cleaner model: scanning, the user's choices, the clean and its report.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "core/files/fs.h"
#include "core/junk/cache_scanner.h"
#include "junk_home.h"
#include "models/cleanup/cache_model.h"

namespace {

// Adds the sizes of all items of one category. An empty category gives 0, so the ASSERT_GT checks
// below confirm that each category the cases rely on really holds junk.
std::int64_t itemsTotal(const CleanCategory& category) {
    std::int64_t total = 0;
    for (const CleanItem& item : category.items) total += item.size;
    return total;
}

// Records the published state at each announced write, to check the order of writes.
struct Journal {
    // One entry per announced signal, in arrival order. Each entry reads the model's state at the
    // moment of the signal, so a signal sent before its value changes would log the old state.
    std::vector<std::string> entries;
    // The lambdas capture this and the model with no context object. The Journal must therefore
    // stay alive for as long as the model can still emit.
    explicit Journal(CacheModel& model) {
        QObject::connect(&model, &CacheModel::scanningChanged, [this, &model] {
            entries.push_back(model.scanning() ? "scanning" : "scanned");
        });
        QObject::connect(&model, &CacheModel::cleaningChanged, [this, &model] {
            entries.push_back(model.cleaning() ? "cleaning" : "cleaned");
        });
        QObject::connect(&model, &CacheModel::reportChanged, [this, &model] {
            entries.push_back(model.report() ? "report" : "no report");
        });
        QObject::connect(&model, &CacheModel::categoriesChanged, [this, &model] {
            // Logging whether scanning is still true separates categories published at the end of
            // a scan from those announced later by setSelected.
            entries.push_back(model.scanning() ? "categories while scanning" : "categories");
        });
    }
};

// home is declared before model because members are initialised in declaration order, and the
// model is built from home.roots.
struct CacheModelTest : ::testing::Test {
    JunkHome home;
    CacheModel model{home.roots};

    // The junk is laid out after the model is built, and no scan runs here. StartsEmptyAndIdle
    // depends on that.
    void SetUp() override { home.layOutUsualJunk(); }

    // Starts a scan and lets the background rounds finish before the test reads the categories.
    void scanned() {
        model.scan();
        settle(cleanRounds);
    }
};

TEST_F(CacheModelTest, StartsEmptyAndIdle) {
    EXPECT_TRUE(model.categories().empty());
    EXPECT_FALSE(model.scanning());
    EXPECT_FALSE(model.cleaning());
    EXPECT_FALSE(model.report());
    EXPECT_EQ(model.selectedTotal(), 0);
    EXPECT_FALSE(model.includesPermanent());
}

// The model must publish exactly what CacheScanner::scan returns for the same roots, in the same
// order. It must also publish them while scanning is still true, and only then set scanning to
// false.
TEST_F(CacheModelTest, ScanPublishesTheSixCategoriesThenEndsScanning) {
    Journal journal(model);
    model.scan();
    // scan() sets scanning at once, but the categories arrive only with the background result.
    EXPECT_TRUE(model.scanning());
    EXPECT_TRUE(model.categories().empty()) << "nothing is published before the scan ends";
    settle(cleanRounds);

    EXPECT_EQ(journal.entries, (std::vector<std::string>{"scanning", "categories while scanning", "scanned"}));
    const auto expected = CacheScanner::scan(std::nullopt, home.roots);
    ASSERT_EQ(model.categories().size(), 6u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(model.categories()[i].id, expected[i].id);
        EXPECT_EQ(model.categories()[i].items, expected[i].items);
        EXPECT_EQ(model.categories()[i].selected, expected[i].selected);
    }
}

// A scan replaces the user's choices with the defaults. userCaches comes back selected and
// savedState comes back unselected.
TEST_F(CacheModelTest, ARescanBringsBackTheDefaultChoices) {
    scanned();
    model.setSelected("userCaches", false);
    model.setSelected("savedState", true);
    scanned();
    EXPECT_TRUE(findCategory(model.categories(), "userCaches")->selected);
    EXPECT_FALSE(findCategory(model.categories(), "savedState")->selected);
}

TEST_F(CacheModelTest, SelectedTotalAddsTheItemsOfTheSelectedCategories) {
    scanned();
    const auto& cats = model.categories();
    const std::int64_t caches = itemsTotal(*findCategory(cats, "userCaches"));
    const std::int64_t logs = itemsTotal(*findCategory(cats, "logs"));
    const std::int64_t saved = itemsTotal(*findCategory(cats, "savedState"));
    ASSERT_GT(caches, 0);
    ASSERT_GT(logs, 0);
    ASSERT_GT(saved, 0);

    struct Case {
        const char* name;
        std::set<std::string> selected;
        std::int64_t total;
        bool selectsItems;
    };
    // The usual junk leaves xcode and trash empty. Selecting them adds 0 bytes, and a selection
    // made only of them selects no items.
    const Case cases[] = {
        {"defaults (the empty xcode adds nothing)", {"userCaches", "logs", "xcode"}, caches + logs, true},
        {"saved states added", {"userCaches", "logs", "xcode", "savedState"}, caches + logs + saved, true},
        {"only an empty category", {"xcode", "trash"}, 0, false},
        {"none", {}, 0, false},
    };
    // The counter is shared rather than a local reference because the connection has no context
    // object and lasts as long as the fixture's model.
    auto changes = std::make_shared<int>(0);
    QObject::connect(&model, &CacheModel::categoriesChanged, [changes] { ++*changes; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every category is set in each case. Each case therefore ends exactly at its own
        // selection, whatever the previous case chose.
        for (const CleanCategory& category : model.categories()) model.setSelected(category.id, c.selected.count(category.id) > 0);
        EXPECT_EQ(model.selectedTotal(), c.total);
        EXPECT_EQ(model.selectsItems(), c.selectsItems);
    }
    EXPECT_GT(*changes, 0);
}

TEST_F(CacheModelTest, SettingTheSameChoiceOrAnUnknownIdAnnouncesNothing) {
    scanned();
    int changes = 0;
    QObject::connect(&model, &CacheModel::categoriesChanged, [&] { ++changes; });
    model.setSelected("userCaches", true);
    model.setSelected("nope", true);
    EXPECT_EQ(changes, 0);
    model.setSelected("userCaches", false);
    EXPECT_EQ(changes, 1);
}

// Each case builds a fresh home without the usual junk, so the Trash holds either the one file or
// nothing.
TEST_F(CacheModelTest, OnlyASelectedTrashWithEntriesIsPermanent) {
    struct Case {
        const char* name;
        bool trashHasEntries;
        bool trashSelected;
        bool permanent;
    };
    const Case cases[] = {
        {"selected with entries", true, true, true},
        {"selected but empty", false, true, false},
        {"entries but not selected", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JunkHome fresh;
        if (c.trashHasEntries) fresh.inTrash("old.pdf");
        CacheModel trashModel(fresh.roots);
        trashModel.scan();
        settle(cleanRounds);
        trashModel.setSelected("trash", c.trashSelected);
        EXPECT_EQ(trashModel.includesPermanent(), c.permanent);
    }
}

// The clean's own rescan clears the report when it starts and publishes it again just before its
// categories. A later scan started by the user leaves it cleared.
TEST_F(CacheModelTest, CleanPublishesItsReportAndKeepsItThroughTheRescan) {
    scanned();
    const std::int64_t total = model.selectedTotal();
    Journal journal(model);

    model.clean();
    EXPECT_TRUE(model.cleaning());
    settle(cleanRounds);

    EXPECT_EQ(journal.entries, (std::vector<std::string>{"cleaning", "report", "cleaned", "scanning", "no report",
                                                         "report", "categories while scanning", "scanned"}));
    ASSERT_TRUE(model.report());
    // freed equals the selected total read before the clean. That is userCaches plus logs under
    // the default choices.
    EXPECT_EQ(model.report()->freed, total);
    EXPECT_EQ(model.report()->count, 3);  // two cache folders and one log folder
    EXPECT_TRUE(model.report()->errors.empty());
    EXPECT_TRUE(findCategory(model.categories(), "userCaches")->items.empty());
    // The three folders the clean moved to the Trash are what the rescan finds there.
    EXPECT_EQ(findCategory(model.categories(), "trash")->items.size(), 3u) << "the rescan sees them in the Trash";

    scanned();
    EXPECT_FALSE(model.report()) << "the next scan clears the report";
}

// clean() takes the selection at the moment it is called. Reselecting userCaches afterwards leaves
// its two folders in place, while the log is still removed.
TEST_F(CacheModelTest, CleanTakesTheChoicesAsTheyWereWhenAsked) {
    scanned();
    const std::string log = findCategory(model.categories(), "logs")->items.at(0).url;
    model.setSelected("userCaches", false);
    model.clean();
    model.setSelected("userCaches", true);  // too late for this clean
    settle(cleanRounds);
    EXPECT_FALSE(exists(log));
    EXPECT_EQ(findCategory(model.categories(), "userCaches")->items.size(), 2u);
}

// With only the trash selected, its entry is deleted rather than moved. The report counts 1 and
// the rescan finds the Trash empty.
TEST_F(CacheModelTest, CleaningTheTrashDeletesItsEntriesForGood) {
    const std::string old = home.inTrash("old.pdf", 9000);
    scanned();
    for (const CleanCategory& category : model.categories()) model.setSelected(category.id, category.id == "trash");
    model.clean();
    settle(cleanRounds);
    EXPECT_FALSE(exists(old));
    EXPECT_EQ(model.report()->count, 1);
    EXPECT_TRUE(findCategory(model.categories(), "trash")->items.empty());
}

// The two cache folders are still cleaned (count 2). The missing log folder gives one error whose
// text starts with its name, Example, then " : ".
TEST_F(CacheModelTest, AnItemGoneSinceTheScanIsOneErrorOfTheReport) {
    scanned();
    const std::string log = findCategory(model.categories(), "logs")->items.at(0).url;
    std::filesystem::remove_all(log);
    model.clean();
    settle(cleanRounds);
    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->count, 2);
    ASSERT_EQ(model.report()->errors.size(), 1u);
    EXPECT_EQ(model.report()->errors[0].rfind("Example : ", 0), 0u) << model.report()->errors[0];
}

// While a scan runs, the extra scan and the clean are dropped. While a clean runs, the second
// clean and the scan are dropped, and the one scan seen is the rescan the clean starts itself.
TEST_F(CacheModelTest, ASecondRequestWhileBusyIsIgnored) {
    scanned();
    Journal journal(model);
    model.scan();
    model.scan();
    model.clean();
    settle(cleanRounds);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"scanning", "categories while scanning", "scanned"}));

    journal.entries.clear();
    model.clean();
    model.clean();
    model.scan();
    settle(cleanRounds);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "cleaning"), 1);
    EXPECT_EQ(std::count(journal.entries.begin(), journal.entries.end(), "scanning"), 1) << "only the clean's own rescan";
}

// Destroying the model right after clean() does not stop the work. The log folder still ends up in
// the Trash's files folder.
TEST_F(CacheModelTest, ACleanRunsToItsEndWhenThePageIsDropped) {
    auto dropped = std::make_unique<CacheModel>(home.roots);
    dropped->scan();
    settle(cleanRounds);
    const std::string log = findCategory(dropped->categories(), "logs")->items.at(0).url;
    dropped->clean();
    dropped.reset();
    settle(cleanRounds);  // the report finds no model and is dropped
    EXPECT_FALSE(exists(log));
    EXPECT_TRUE(exists(home.roots.trashFiles() + "/Example"));
}

} // namespace
