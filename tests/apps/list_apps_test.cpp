/*
 * Checks AppInventory::listApps, which turns the top-level ".app" bundles of a MacLayout tree's
 * system and user Applications folders into InstalledApp values sorted by name. The tests cover
 * Info.plist in XML and binary form, which entries count, leaving out Apple's identifiers, how a
 * name falls back to other keys, to the French localization or to the file name, blank or wrongly
 * typed values, and unusable or hostile lists. They also cover links out of a bundle, FIFOs and
 * devices, odd bytes in file names, sort order, and missing or unreadable folders. Cases that need
 * a folder closed to the caller run as an unprivileged user.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "apps/mac_layout.h"
#include "core/apps/app_inventory.h"
#include "core/apps/text_match.h"
#include "core/bundles/bundle_info.h"
#include "support/crafted_plists.h"
#include "support/open_watch.h"
#include "support/unprivileged.h"

namespace {

// Names in list order; comparing them with a vector also checks the sort.
std::vector<std::string> names(const std::vector<InstalledApp>& apps) {
    std::vector<std::string> out;
    for (const InstalledApp& app : apps) out.push_back(app.name);
    return out;
}

// The first application at `url`, or nullptr when none; callers assert it is found before they
// dereference it.
const InstalledApp* find(const std::vector<InstalledApp>& apps, const std::string& url) {
    for (const InstalledApp& app : apps)
        if (app.url == url) return &app;
    return nullptr;
}

TEST(ListApps, ReadsBundlesOfBothFoldersInXmlAndBinaryForm) {
    MacLayout mac;
    // Editor's list is binary and Player's is XML; CFBundleDisplayName beats CFBundleName, and
    // CFBundleShortVersionString gives the version.
    std::string editor = mac.bundle(mac.systemApps(), "Editor.app",
        {{"CFBundleDisplayName", "Éditeur"}, {"CFBundleName", "Editor"}, {"CFBundleIdentifier", "com.example.editor"},
         {"CFBundleShortVersionString", "2.1"}}, PlistFormat::Binary);
    std::string player = mac.bundle(mac.userApps(), "Player.app",
        {{"CFBundleName", "Lecteur"}, {"CFBundleIdentifier", "org.example.player"}}, PlistFormat::Xml);

    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);

    ASSERT_EQ(apps.size(), 2u);
    // "Éditeur" sorts before "Lecteur"; Player has no version key, so its version is nullopt.
    EXPECT_EQ(apps[0], (InstalledApp{editor, "Éditeur", "com.example.editor", "2.1", 0}));
    EXPECT_EQ(apps[1], (InstalledApp{player, "Lecteur", "org.example.player", std::nullopt, 0}));
}

TEST(ListApps, TakesOnlyTopLevelEntriesEndingInApp) {
    MacLayout mac;
    // Only "Top" and "Mine" count: a bundle inside Utilities, an upper-case ".APP" suffix, an
    // entry with no suffix and a plain text file are all left out.
    mac.bundle(mac.systemApps(), "Top.app", {{"CFBundleIdentifier", "com.example.top"}});
    mac.bundle(mac.systemApps() + "/Utilities", "Nested.app", {{"CFBundleIdentifier", "com.example.nested"}});
    mac.bundle(mac.systemApps(), "Shouting.APP", {{"CFBundleIdentifier", "com.example.shout"}});
    mac.bundle(mac.systemApps(), "Plain", {{"CFBundleIdentifier", "com.example.plain"}});
    mac.tree.file("root/Applications/readme.txt", "hello");
    mac.bundle(mac.userApps(), "Mine.app", {{"CFBundleIdentifier", "com.example.mine"}});

    EXPECT_EQ(names(AppInventory::listApps(mac.roots)), (std::vector<std::string>{"Mine", "Top"}));
}

TEST(ListApps, LeavesOutAppleOwnApplicationsOnly) {
    MacLayout mac;
    // "Com.apple.x" stays, so case matters, and "com.applesauce" stays, so starting with the
    // letters "com.apple" is not enough; only Safari is left out.
    mac.bundle(mac.systemApps(), "Safari.app", {{"CFBundleIdentifier", "com.apple.Safari"}});
    mac.bundle(mac.systemApps(), "Odd.app", {{"CFBundleIdentifier", "Com.apple.x"}});
    mac.bundle(mac.systemApps(), "Anonymous.app", {{"CFBundleName", "Anonymous"}});
    mac.bundle(mac.systemApps(), "Applesauce.app", {{"CFBundleIdentifier", "com.applesauce"}});

    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
    EXPECT_EQ(names(apps), (std::vector<std::string>{"Anonymous", "Applesauce", "Odd"}));
    // Anonymous has no identifier at all and is kept; it is first after sorting.
    EXPECT_EQ(apps[0].bundleID, std::nullopt);
}

TEST(ListApps, NameFallsBackFromDisplayNameToBundleNameToFileName) {
    struct Case {
        const char* bundle;
        std::map<std::string, std::string> info;
        const char* name;
    };
    // Worked examples: D's empty display name falls back to "Named", E's blank values both fall
    // back to the file name, and "F.v2.app" loses only its final ".app".
    const Case cases[] = {
        {"A.app", {{"CFBundleDisplayName", "Shown"}, {"CFBundleName", "Short"}}, "Shown"},
        {"B.app", {{"CFBundleName", "Short"}}, "Short"},
        {"C.app", {}, "C"},
        {"D.app", {{"CFBundleDisplayName", ""}, {"CFBundleName", "Named"}}, "Named"},
        {"E.app", {{"CFBundleDisplayName", "  "}, {"CFBundleName", "\t"}}, "E"},
        {"F.v2.app", {}, "F.v2"},
        // Names that show as nothing: controls, bidi controls, characters that draw nothing.
        {"G.app", {{"CFBundleDisplayName", "\x7f\xC2\x80\xC2\x9B"}, {"CFBundleName", "Gamma"}}, "Gamma"},
        {"H.app", {{"CFBundleDisplayName", "\xE2\x80\xAE\xE2\x81\xA6"}, {"CFBundleName", "\xE2\x80\x8B \x7f"}}, "H"},
    };
    for (const Case& c : cases) {
        MacLayout mac;
        mac.bundle(mac.systemApps(), c.bundle, c.info);
        std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
        ASSERT_EQ(apps.size(), 1u) << c.bundle;
        EXPECT_EQ(apps[0].name, c.name) << c.bundle;
    }
}

TEST(ListApps, NamesAreTheFrenchLocalizationWhereTheBundleHasOne) {
    struct Case {
        const char* bundle;
        std::map<std::string, std::string> info;
        const char* lproj;
        const char* strings;
        const char* name;
    };
    // Notes' blank French display name falls back to the French CFBundleName "Bloc"; Mail takes
    // "Post" from the table of its development region "de"; Tools ignores a Spanish table and
    // keeps "Tools".
    const Case cases[] = {
        {"Calculator.app", {{"CFBundleName", "Calculator"}}, "fr", "\"CFBundleDisplayName\" = \"Calculette\";", "Calculette"},
        {"Notes.app", {{"CFBundleDisplayName", "Notes"}}, "fr", "\"CFBundleDisplayName\" = \" \";\n\"CFBundleName\" = \"Bloc\";", "Bloc"},
        {"Mail.app", {{"CFBundleName", "Mail"}, {"CFBundleDevelopmentRegion", "de"}}, "de", "\"CFBundleName\" = \"Post\";", "Post"},
        {"Tools.app", {{"CFBundleName", "Tools"}}, "es", "\"CFBundleName\" = \"Herramientas\";", "Tools"},
    };
    for (const Case& c : cases) {
        MacLayout mac;
        mac.localize(mac.bundle(mac.systemApps(), c.bundle, c.info), c.lproj, c.strings);
        std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
        ASSERT_EQ(apps.size(), 1u) << c.bundle;
        EXPECT_EQ(apps[0].name, c.name) << c.bundle;
    }
}

TEST(ListApps, ALocalizedApplicationIsFoundAndMatchedByItsFrenchName) {
    MacLayout mac;
    const std::string calc = mac.bundle(mac.userApps(), "Calculator.app",
                                        {{"CFBundleName", "Calculator"}, {"CFBundleIdentifier", "org.example.calc"}});
    // The French table also carries an identifier, which is expected to be ignored.
    mac.localize(calc, "fr", "\"CFBundleName\" = \"Calculette\";\n\"CFBundleIdentifier\" = \"fr.example.calculette\";");
    const std::string french = mac.libraryFolder("Application Support/Calculette");
    const std::string english = mac.libraryFolder("Caches/Calculator");
    const std::string byIdentifier = mac.libraryFile("Preferences/org.example.calc.plist");
    mac.libraryFolder("Caches/fr.example.calculette");  // identifiers are not localized

    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].name, "Calculette");
    // The identifier comes from Info.plist, so leftovers below match "org.example.calc" and not
    // the French one.
    EXPECT_EQ(apps[0].bundleID, "org.example.calc");
    // Searching the list by the French name finds this application.
    EXPECT_TRUE(Text::CaseInsensitiveSearch("calculette").foundIn(apps[0].name));

    std::set<std::string> found;
    for (const Leftover& leftover : AppInventory::leftovers(apps[0], mac.roots)) found.insert(leftover.url);
    // Both the French and the English name find entries, as does the identifier.
    EXPECT_EQ(found, (std::set<std::string>{french, english, byIdentifier}));
}

TEST(ListApps, BlankIdentifierCountsAsNone) {
    MacLayout mac;
    mac.bundle(mac.systemApps(), "Empty.app", {{"CFBundleIdentifier", ""}});
    mac.bundle(mac.systemApps(), "Spaces.app", {{"CFBundleIdentifier", "   "}});
    // An empty or whitespace-only identifier becomes nullopt, as if the key were absent.
    for (const InstalledApp& app : AppInventory::listApps(mac.roots)) EXPECT_EQ(app.bundleID, std::nullopt) << app.name;
}

TEST(ListApps, ValuesOfOtherTypesAreIgnored) {
    MacLayout mac;
    // Every key holds a value of the wrong type, so each is ignored and the name falls back to the
    // file name.
    mac.tree.file("root/Applications/Typed.app/Contents/Info.plist",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>CFBundleDisplayName</key><integer>7</integer>"
        "<key>CFBundleName</key><array><string>x</string></array>"
        "<key>CFBundleIdentifier</key><true/>"
        "<key>CFBundleShortVersionString</key><real>1.5</real>"
        "</dict></plist>");
    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0], (InstalledApp{mac.tree.path("root/Applications/Typed.app"), "Typed", std::nullopt, std::nullopt, 0}));
}

TEST(ListApps, UnusableInformationListsFallBackToTheFileName) {
    MacLayout mac;
    const std::string base = "root/Applications/";
    // Each bundle's list is unusable in one way: cut short, empty, a top-level array, a
    // CFBundleName of infoMaxBytes characters alone so the file passes that limit, no list, a
    // folder, a FIFO, a link to itself, a bundle that is a plain file, nesting 100000 arrays deep
    // in binary and XML, and a reference bomb.
    mac.tree.file(base + "Malformed.app/Contents/Info.plist", "<?xml version=\"1.0\"?><plist><dict><key>CFBundleName");
    mac.tree.file(base + "Empty.app/Contents/Info.plist", "");
    mac.tree.file(base + "Array.app/Contents/Info.plist",
                  "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>CFBundleName</string></array></plist>");
    mac.tree.file(base + "Huge.app/Contents/Info.plist",
                  plistBytes({{"CFBundleName", std::string(BundleInfo::infoMaxBytes, 'h')}}, PlistFormat::Xml));
    mac.tree.dir(base + "Bare.app/Contents/MacOS");
    mac.tree.dir(base + "Folder.app/Contents/Info.plist");
    mac.tree.dir(base + "Fifo.app/Contents");
    ASSERT_EQ(::mkfifo(mac.tree.path(base + "Fifo.app/Contents/Info.plist").c_str(), 0644), 0);
    mac.tree.symlink(base + "Loop.app/Contents/Info.plist", mac.tree.path(base + "Loop.app/Contents/Info.plist"));
    mac.tree.file(base + "File.app", "not a folder");
    std::vector<BinaryObject> deep = labelledRoot("deep"), bomb = labelledRoot("bomb");
    appendNestedArrays(deep, 100'000);
    appendReferenceBomb(bomb, 4, 300);
    mac.tree.file(base + "Deep.app/Contents/Info.plist", binaryPropertyList(deep));
    mac.tree.file(base + "Bomb.app/Contents/Info.plist", binaryPropertyList(bomb));
    mac.tree.file(base + "DeepXml.app/Contents/Info.plist", xmlNestedArrays("deep", 100'000));

    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);

    // All twelve are still listed, each under its file name, "File" included even though it is not
    // a folder.
    EXPECT_EQ(names(apps), (std::vector<std::string>{"Array", "Bare", "Bomb", "Deep", "DeepXml", "Empty", "Fifo",
                                                     "File", "Folder", "Huge", "Loop", "Malformed"}));
    for (const InstalledApp& app : apps) {
        // No unusable list yields an identifier or a version.
        EXPECT_EQ(app.bundleID, std::nullopt) << app.name;
        EXPECT_EQ(app.version, std::nullopt) << app.name;
    }
}

// A bundle's lists are read only from regular files inside it: a link out of the bundle is not
// followed, and a FIFO or a device, in the bundle or linked to, is never even opened (opening a
// device can act on it; opening a FIFO for reading can wait for a writer for ever).
TEST(ListApps, ReadsOnlyRegularFilesInsideTheBundle) {
    enum class Special { none, fifo, device };
    struct Case {
        const char* what;
        const char* file;      // in App.app: a link to `target`, or the special file itself
        const char* target;    // in the tree (a link written as is when it starts with ".."); "" for none
        Special special;       // what the target, else the file itself, is when not a list
        const char* name;
    };
    const Case cases[] = {
        {"Info.plist links to a list outside", "Contents/Info.plist", "outside/Info.plist", Special::none, "App"},
        {"Info.plist links out through ..", "Contents/Info.plist", "../../../../outside/Info.plist", Special::none, "App"},
        {"InfoPlist.strings links to a table outside", "Contents/Resources/fr.lproj/InfoPlist.strings",
         "outside/InfoPlist.strings", Special::none, "Dedans"},
        {"Resources links to a folder outside", "Contents/Resources", "outside/Resources", Special::none, "Dedans"},
        {"Info.plist is a FIFO", "Contents/Info.plist", "", Special::fifo, "App"},
        {"Info.plist links to a FIFO outside", "Contents/Info.plist", "outside/fifo", Special::fifo, "App"},
        {"InfoPlist.strings is a FIFO", "Contents/Resources/fr.lproj/InfoPlist.strings", "", Special::fifo, "Dedans"},
        {"Info.plist is a device", "Contents/Info.plist", "", Special::device, "App"},
        {"Info.plist links to a device outside", "Contents/Info.plist", "outside/device", Special::device, "App"},
    };
    ::alarm(60);   // a blocking open ends the test program rather than hanging it
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacLayout mac;
        // The bundle says "Dedans" while every list outside says "Dehors", so a followed link
        // would show in the name.
        const std::string bundle = mac.bundle(mac.systemApps(), "App.app", {{"CFBundleName", "Dedans"}});
        mac.tree.file("outside/Info.plist", plistBytes({{"CFBundleName", "Dehors"}}, PlistFormat::Xml));
        mac.tree.file("outside/InfoPlist.strings", "\"CFBundleName\" = \"Dehors\";");
        mac.tree.file("outside/Resources/fr.lproj/InfoPlist.strings", "\"CFBundleName\" = \"Dehors\";");

        const std::string file = bundle + "/" + c.file;
        // Whatever the bundle had at that path is removed, so the link or special file takes its
        // place.
        std::filesystem::remove_all(file);
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        // A target starting with "." is written into the link as is: from Contents/Info.plist in
        // root/Applications/App.app, four ".." climb to the tree's root, then to
        // outside/Info.plist.
        const std::string special = *c.target && c.target[0] != '.' ? mac.tree.path(c.target) : file;
        if (*c.target) {
            ASSERT_EQ(::symlink(c.target[0] == '.' ? c.target : special.c_str(), file.c_str()), 0);
        }
        if (c.special == Special::fifo) {
            ASSERT_EQ(::mkfifo(special.c_str(), 0644), 0);
        }
        // Making a character device needs root, so without it this case is reported and skipped.
        if (c.special == Special::device && ::mknod(special.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
            std::fprintf(stderr, "%s: skipped, making a device takes root\n", c.what);
            continue;
        }
        OpenWatch watch;
        // OpenWatch records whether the FIFO or device is opened during listApps.
        if (c.special != Special::none) watch.watch(special);

        std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);

        ASSERT_EQ(apps.size(), 1u);
        // "App" where Info.plist was replaced, since the name falls back to the file name;
        // "Dedans" where only the French table was, since Info.plist still gives it.
        EXPECT_EQ(apps[0].name, c.name);
        EXPECT_FALSE(watch.anyOpened());
    }
    ::alarm(0);
}

TEST(ListApps, OddFileNamesAreKeptByteForByte) {
    MacLayout mac;
    std::string newline = mac.bundle(mac.systemApps(), "Two\nLines.app", {});
    // The newline and the odd byte must survive in both the URL and the name.
    std::string invalid = mac.bundle(mac.userApps(), "Bad\xff" "Name.app", {});
    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
    ASSERT_EQ(apps.size(), 2u);
    ASSERT_NE(find(apps, newline), nullptr);
    ASSERT_NE(find(apps, invalid), nullptr);
    EXPECT_EQ(find(apps, newline)->name, "Two\nLines");
    EXPECT_EQ(find(apps, invalid)->name, "Bad\xff" "Name");
}

TEST(ListApps, SortsByNameIgnoringCaseAndKeepsDiscoveryOrderForEqualNames) {
    MacLayout mac;
    mac.bundle(mac.userApps(), "b.app", {{"CFBundleName", "beta"}});
    mac.bundle(mac.userApps(), "a2.app", {{"CFBundleName", "alpha"}});
    mac.bundle(mac.systemApps(), "a1.app", {{"CFBundleName", "Alpha"}});
    std::vector<InstalledApp> apps = AppInventory::listApps(mac.roots);
    // "Alpha" and "alpha" compare equal without case, and the system folder is read first, so its
    // bundle comes first.
    EXPECT_EQ(names(apps), (std::vector<std::string>{"Alpha", "alpha", "beta"}));
    EXPECT_EQ(apps[0].url, mac.systemApps() + "/a1.app");  // "/Applications" is read first

    MacLayout swapped;
    swapped.bundle(swapped.systemApps(), "a1.app", {{"CFBundleName", "alpha"}});
    swapped.bundle(swapped.userApps(), "a2.app", {{"CFBundleName", "Alpha"}});
    // With the two cases swapped between folders, "alpha" from the system folder now leads,
    // showing discovery order and not case decides.
    EXPECT_EQ(names(AppInventory::listApps(swapped.roots)), (std::vector<std::string>{"alpha", "Alpha"}));
}

TEST(ListApps, MissingFoldersAndHomeGiveWhatIsThere) {
    MacLayout mac;
    mac.bundle(mac.systemApps(), "Sys.app", {});
    mac.bundle(mac.userApps(), "Own.app", {});

    WorkingFolder inTree(mac.tree.root());
    // Either value leaves only the system application; see the relative-home case for leftovers.
    for (const char* home : {"", "home"}) {  // "home" would name the real one from the tree's root
        SystemRoots noHome = mac.roots;
        noHome.home = home;
        EXPECT_EQ(names(AppInventory::listApps(noHome)), (std::vector<std::string>{"Sys"})) << home;
    }

    SystemRoots noSystem = mac.roots;
    // A system root that does not exist leaves only the user's application.
    noSystem.systemRoot = mac.tree.path("missing");
    EXPECT_EQ(names(AppInventory::listApps(noSystem)), (std::vector<std::string>{"Own"}));
}

TEST(ListApps, UnreadableFolderContributesNothing) {
    MacLayout mac;
    mac.bundle(mac.systemApps(), "Sys.app", {});
    mac.bundle(mac.userApps(), "Own.app", {});
    ::chmod(mac.userApps().c_str(), 0);
    const SystemRoots roots = mac.roots;
    EXPECT_TRUE(runUnprivileged(mac.tree.root(), [roots] {
        return names(AppInventory::listApps(roots)) == std::vector<std::string>{"Sys"};
    }));
}

TEST(ListApps, UnreadableBundleFallsBackToItsFileName) {
    MacLayout mac;
    std::string locked = mac.bundle(mac.systemApps(), "Locked.app", {{"CFBundleName", "Hidden Name"}, {"CFBundleIdentifier", "com.example.locked"}});
    ::chmod((locked + "/Contents").c_str(), 0);
    const SystemRoots roots = mac.roots;
    EXPECT_TRUE(runUnprivileged(mac.tree.root(), [roots, locked] {
        std::vector<InstalledApp> apps = AppInventory::listApps(roots);
        return apps.size() == 1 && apps[0] == InstalledApp{locked, "Locked", std::nullopt, std::nullopt, 0};
    }));
}

} // namespace
