// The six categories: their texts, roots and defaults.
#include <gmock/gmock.h>

#include "junk_fixture.h"

namespace {

TEST_F(JunkTest, TheTableHoldsTheSixCategoriesInDisplayOrder) {
    struct Row {
        const char* id;
        const char* title;
        const char* icon;
        const char* detail;
        std::vector<std::string> roots;
        bool permanent;
        bool selectedByDefault;
    };
    // The rows are in display order. Only trash is permanent, only the first three categories are
    // selected by default, and trash takes its root from the roots object rather than from a path
    // under home.
    const Row rows[] = {
        {"userCaches", "Caches des applications", "internaldrive",
         "Fichiers recréés automatiquement par les applis (navigateurs, Spotify, Adobe…).",
         {homePath("Library/Caches")}, false, true},
        {"logs", "Journaux", "doc.text", "Fichiers de log des applications et rapports de plantage.",
         {homePath("Library/Logs"), homePath("Library/Logs/DiagnosticReports")}, false, true},
        {"xcode", "Données Xcode", "hammer", "DerivedData, caches des simulateurs et anciens supports d'appareils iOS.",
         {homePath("Library/Developer/Xcode/DerivedData"), homePath("Library/Developer/Xcode/iOS DeviceSupport"),
          homePath("Library/Developer/CoreSimulator/Caches")},
         false, true},
        {"devTools", "Caches des outils de développement", "shippingbox",
         "npm, Yarn, Gradle, CocoaPods, pip — retéléchargés à la demande.",
         {homePath(".npm/_cacache"), homePath(".gradle/caches"), homePath(".cache/pip"), homePath(".cocoapods/repos")},
         false, false},
        {"savedState", "États de fenêtres enregistrés", "macwindow.on.rectangle",
         "Restauration des fenêtres à la réouverture des applis.", {homePath("Library/Saved Application State")}, false,
         false},
        {"trash", "Corbeille", "trash", "Vidage définitif de la Corbeille — irréversible.", {roots.trashFiles()}, true,
         false},
    };

    const auto specs = CacheScanner::specs(roots);

    ASSERT_EQ(specs.size(), std::size(rows));
    for (std::size_t i = 0; i < specs.size(); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(specs[i].id, rows[i].id);
        EXPECT_EQ(specs[i].title, rows[i].title);
        EXPECT_EQ(specs[i].icon, rows[i].icon);
        EXPECT_EQ(specs[i].detail, rows[i].detail);
        EXPECT_EQ(specs[i].roots, rows[i].roots);
        EXPECT_EQ(specs[i].permanent, rows[i].permanent);
        EXPECT_EQ(specs[i].selectedByDefault, rows[i].selectedByDefault);
    }
}

TEST_F(JunkTest, WithoutAnAbsoluteHomeNoCategoryHasARoot) {
    // An empty home and a relative home are both treated as having no usable home.
    for (const std::string home : {"", "relative/home"}) {
        SystemRoots homeless = roots;
        homeless.home = home;
        for (const auto& spec : CacheScanner::specs(homeless)) EXPECT_TRUE(spec.roots.empty()) << spec.id;
        // Even without roots, scan still returns all six categories.
        EXPECT_EQ(CacheScanner::scan(std::nullopt, homeless).size(), 6u);
    }
}

TEST_F(JunkTest, ScanKeepsTheChosenCategoriesInTableOrder) {
    struct Case {
        std::optional<std::set<std::string>> only;
        std::vector<std::string> ids;
    };
    // Unknown ids are dropped and matching is case-sensitive, so "Logs" does not pick logs. The
    // result follows table order, not the set's sorted order.
    const Case cases[] = {
        {std::nullopt, {"userCaches", "logs", "xcode", "devTools", "savedState", "trash"}},
        {std::set<std::string>{}, {}},
        {std::set<std::string>{"logs", "userCaches"}, {"userCaches", "logs"}},
        {std::set<std::string>{"trash", "nope"}, {"trash"}},
        {std::set<std::string>{"nope", "Logs"}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(CacheScanner::scan(c.only, roots)), c.ids);
}

TEST_F(JunkTest, CategoriesCarryTheirTextsAndDefaultSelectionEvenWhenEmpty) {
    const auto categories = CacheScanner::scan(std::nullopt, roots);
    const auto specs = CacheScanner::specs(roots);
    ASSERT_EQ(categories.size(), specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        EXPECT_EQ(categories[i].title, specs[i].title);
        EXPECT_EQ(categories[i].icon, specs[i].icon);
        EXPECT_EQ(categories[i].detail, specs[i].detail);
        EXPECT_EQ(categories[i].permanent, specs[i].permanent);
        // Selection follows selectedByDefault even though the fresh fixture holds nothing to find,
        // so every category's item list is empty.
        EXPECT_EQ(categories[i].selected, specs[i].selectedByDefault) << specs[i].id;
        EXPECT_TRUE(categories[i].items.empty());
    }
}

} // namespace
