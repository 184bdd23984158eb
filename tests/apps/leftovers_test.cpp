/*
 * Checks AppInventory::leftovers, which picks the Library entries that belong to one installed
 * application, against fake Mac trees built by MacLayout. Each test writes entries that should and
 * should not match, then compares the set of returned URLs, so order matters only in the sorting
 * test. The cases cover matching by identifier and by name, the dotted identifier rules,
 * identifiers claimed by other installed applications, case and composition, odd bytes, and
 * missing or unreadable folders. Cases that need a folder closed to the caller run as an
 * unprivileged user through runUnprivileged.
 */
#include <gtest/gtest.h>

#include <set>
#include <sys/stat.h>

#include "apps/mac_layout.h"
#include "core/apps/app_inventory.h"
#include "core/files/fs.h"
#include "support/unprivileged.h"

namespace {

// A set lets the comparisons ignore the order leftovers returns and makes a repeated URL count
// once.
std::set<std::string> urls(const std::vector<Leftover>& leftovers) {
    std::set<std::string> out;
    for (const Leftover& leftover : leftovers) out.insert(leftover.url);
    return out;
}

// Only the struct is built and no bundle is written at that path, so leftovers has only the
// identifier com.example.FooBar and the name "Foo Bar" to match with.
InstalledApp fooBar(const MacLayout& mac) {
    return InstalledApp{mac.userApps() + "/Foo Bar.app", "Foo Bar", "com.example.FooBar", "1.0", 0};
}

TEST(Leftovers, FindsEntriesNamedAfterTheIdentifierOrTheName) {
    MacLayout mac;
    // Each owned entry shows one rule: the name with its space, the identifier in another case,
    // the identifier plus ".plist", the identifier followed by a dot and more (".savedState",
    // ".sync"), a prefix and a dot before it, an entry inside Preferences/ByHost, and the name in
    // upper case.
    std::set<std::string> owned = {
        mac.libraryFolder("Application Support/Foo Bar"),
        mac.libraryFolder("Caches/com.example.foobar"),
        mac.libraryFile("Preferences/com.example.FooBar.plist"),
        mac.libraryFolder("Saved Application State/com.example.FooBar.savedState"),
        mac.libraryFolder("Containers/com.example.foobar.sync"),
        mac.libraryFolder("Group Containers/TEAM123.com.example.foobar"),
        mac.libraryFile("Preferences/ByHost/com.example.FooBar.0A1B2C.plist"),
        mac.libraryFile("Logs/FOO BAR.log"),
    };
    // Near misses that must stay out: the name without its space, the identifier followed by
    // something other than a dot, the identifier with a letter before it, and the name followed by
    // further words.
    mac.libraryFolder("Application Support/FooBar");
    mac.libraryFolder("Caches/com.example.foobar2");
    mac.libraryFolder("Caches/xcom.example.foobar");
    mac.libraryFolder("Caches/Foo Bar Helper");
    mac.libraryFolder("Application Support/Vendor/Foo Bar");  // not descended into
    mac.libraryFolder("Frameworks/com.example.foobar");       // not a searched folder

    std::vector<Leftover> found = AppInventory::leftovers(fooBar(mac), mac.roots);

    EXPECT_EQ(urls(found), owned);
    // Every entry found comes preselected and carries the size FS::size gives for it; the helpers
    // give each entry content, so a zero here would mean the size was never measured.
    for (const Leftover& leftover : found) {
        EXPECT_TRUE(leftover.selected) << leftover.url;
        EXPECT_EQ(leftover.size, FS::size(leftover.url)) << leftover.url;
        EXPECT_GT(leftover.size, 0) << leftover.url;
    }
}

// The dotted rules (the identifier followed by a dot, a dot followed by the identifier) need an
// identifier with a dot of its own: a one-word identifier would own every "*.plist" or "com.*".
TEST(Leftovers, DottedRulesOnlyForIdentifiersWithADot) {
    struct Case {
        const char* identifier;
        const char* entry;
        bool owned;
    };
    // Worked example for "com.example.tool": "com.example.toolkit" is left out because "kit", not
    // a dot, follows the identifier, while "TEAM1.com.example.tool" is owned because a dot comes
    // right before it.
    const Case cases[] = {
        {"plist", "Preferences/com.google.Chrome.plist", false},
        {"com", "Application Support/com.other.tool", false},
        {"plist", "Caches/x.plist", false},
        {"plist", "Caches/plist.cache", true},         // name without extension equals it
        {"com", "Caches/com", true},
        {"com", "Preferences/com.plist", true},
        {"com.example.tool", "Containers/com.example.tool.sync", true},
        {"com.example.tool", "Group Containers/TEAM1.com.example.tool", true},
        {"com.example.tool", "Caches/com.example.toolkit", false},
    };
    for (const Case& c : cases) {
        // A fresh layout for each case, so an entry written for one case cannot be found in
        // another.
        MacLayout mac;
        std::string entry = mac.libraryFile(c.entry);
        InstalledApp app{mac.userApps() + "/Some Tool.app", "Some Tool", c.identifier, std::nullopt, 0};
        EXPECT_EQ(urls(AppInventory::leftovers(app, mac.roots)).count(entry), c.owned ? 1u : 0u)
            << c.identifier << " / " << c.entry;
    }
}

// A vendor-wide identifier ("com.google") does not claim what another installed application's
// longer identifier names: that entry is the other application's. Apple's own applications,
// though not listed, are installed too.
TEST(Leftovers, LongerIdentifierOfAnotherApplicationKeepsItsEntries) {
    struct Case {
        const char* identifier;
        const char* entry;
        bool owned;
    };
    // For "com.google", "com.google.Chromium" stays owned because no installed application states
    // that longer identifier, whereas "com.google.Chrome" and every entry named after it go to
    // Chrome, in any case and with any suffix.
    const Case cases[] = {
        {"com.google", "Application Support/com.google.Chrome", false},
        {"com.google", "Preferences/com.google.Chrome.plist", false},
        {"com.google", "Containers/com.google.Chrome.helper", false},
        {"com.google", "Group Containers/TEAM1.com.google.Chrome", false},
        {"com.google", "Caches/COM.GOOGLE.CHROME", false},
        {"com.google", "Saved Application State/com.google.Chrome.savedState", false},
        {"com.google", "Caches/com.google.Chromium", true},     // no application of that name
        {"com.google", "Caches/com.google.keystone", true},
        {"com.google", "Preferences/com.google.plist", true},
        {"com.google", "Caches/com.google", true},
        {"com.google", "Caches/com.google.Safari", true},       // claimed by nothing longer installed
        {"com.apple", "Caches/com.apple.Safari", false},        // Apple's Safari is installed
        {"com.apple", "Caches/com.apple.Notes", true},
        // Google Chrome.app states that identifier too: neither claims what it names.
        {"com.google.Chrome", "Caches/com.google.Chrome", false},
        {"com.google.Chrome", "Preferences/com.google.Chrome.plist", false},
        {"com.google.Chrome", "Application Support/com.google", false},
        {"com.google", "Application Support/Google", true},     // the application's own name
    };
    for (const Case& c : cases) {
        MacLayout mac;
        // Both rivals sit in the system folder; Safari carries an identifier that listApps leaves
        // out, yet leftovers still counts it as installed and keeps "com.apple.Safari" from
        // "com.apple".
        mac.bundle(mac.systemApps(), "Google Chrome.app", {{"CFBundleIdentifier", "com.google.Chrome"}});
        mac.bundle(mac.systemApps(), "Safari.app", {{"CFBundleIdentifier", "com.apple.Safari"}});
        // The application asked about is read from its own bundle by appAt, so it is installed
        // too; with "com.google.Chrome" it states the same identifier as Chrome and both lose
        // those entries.
        std::string own = mac.bundle(mac.userApps(), "Google.app", {{"CFBundleIdentifier", c.identifier}});
        std::string entry = mac.libraryFile(c.entry);
        EXPECT_EQ(urls(AppInventory::leftovers(AppInventory::appAt(own), mac.roots)).count(entry), c.owned ? 1u : 0u)
            << c.identifier << " / " << c.entry;
    }
}

// Anyone can state any identifier: an application that states another's claims none of what
// that identifier names, and the other loses its claim too; names still match. The same bundle
// reached through a link is one application, not two.
TEST(Leftovers, AnIdentifierTwoApplicationsStateClaimsNothing) {
    struct Case {
        const char* label;
        bool impostor;       // ~/Applications/Impostor.app states com.google.Chrome
        bool linkToChrome;   // ~/Applications/Chrome.app links to /Applications/Google Chrome.app
        std::set<std::string> chromeOwns, impostorOwns;
    };
    // Three entries named by Chrome's identifier, one by Chrome's name, and one by the impostor's
    // name.
    const std::string preferences = "Preferences/com.google.Chrome.plist", caches = "Caches/com.google.Chrome",
                      helper = "Containers/com.google.Chrome.helper", byName = "Application Support/Google Chrome",
                      impostorName = "Caches/Impostor";
    // With a second bundle stating com.google.Chrome, Chrome keeps only the entry named after it;
    // reaching Chrome's bundle through a link changes nothing, since that is still one
    // application.
    const Case cases[] = {
        {"one application", false, false, {preferences, caches, helper, byName}, {impostorName}},
        {"two applications", true, false, {byName}, {impostorName}},
        {"one application through a link", false, true, {preferences, caches, helper, byName}, {impostorName}},
    };
    for (const Case& c : cases) {
        MacLayout mac;
        std::string chrome = mac.bundle(mac.systemApps(), "Google Chrome.app", {{"CFBundleIdentifier", "com.google.Chrome"},
                                                                                {"CFBundleName", "Google Chrome"}});
        // The impostor's bundle is written only in the second case, yet impostorApp is asked about
        // in every case and is expected to get only the entry named after it.
        std::string impostor = mac.userApps() + "/Impostor.app";
        if (c.impostor)
            mac.bundle(mac.userApps(), "Impostor.app", {{"CFBundleIdentifier", "com.google.Chrome"}});
        if (c.linkToChrome) mac.tree.symlink("home/Applications/Chrome.app", chrome);
        for (const std::string& entry : {preferences, caches, helper, byName, impostorName}) mac.libraryFile(entry);
        // Turns Library-relative entries into the full paths leftovers returns.
        auto owned = [&](const std::set<std::string>& entries) {
            std::set<std::string> paths;
            for (const std::string& entry : entries) paths.insert(mac.library(entry));
            return paths;
        };
        InstalledApp impostorApp{impostor, "Impostor", "com.google.Chrome", std::nullopt, 0};
        // appAt reads CFBundleName "Google Chrome" from the bundle, which is what the byName entry
        // matches.
        EXPECT_EQ(urls(AppInventory::leftovers(AppInventory::appAt(chrome), mac.roots)), owned(c.chromeOwns)) << c.label;
        EXPECT_EQ(urls(AppInventory::leftovers(impostorApp, mac.roots)), owned(c.impostorOwns)) << c.label;
    }
}

TEST(Leftovers, TheBundleFileNameIsANameToo) {
    MacLayout mac;
    std::string byFile = mac.libraryFolder("Application Support/FooBarPro");
    mac.libraryFolder("Application Support/Shown Name");
    // No identifier, and a shown name different from the file name: the file name without ".app"
    // ("FooBarPro") matches like a name, while "Shown Name", which is neither, is not found.
    InstalledApp app{mac.userApps() + "/FooBarPro.app", "Something Else", std::nullopt, std::nullopt, 0};
    std::string byName = mac.libraryFolder("Caches/Something Else");
    EXPECT_EQ(urls(AppInventory::leftovers(app, mac.roots)), (std::set<std::string>{byFile, byName}));
}

TEST(Leftovers, LargestFirstAndFolderOrderForEqualSizes) {
    MacLayout mac;
    std::string small = mac.libraryFile("Application Support/Foo Bar", 10);
    std::string large = mac.libraryFolder("Logs/Foo Bar", 200000);
    std::string inCaches = mac.libraryFolder("Caches/com.example.foobar", 20000);
    std::string inCookies = mac.libraryFolder("Cookies/com.example.foobar", 20000);
    // Both mid-sized entries must really tie, so their expected order rests on the folder they are
    // in and not on their sizes.
    ASSERT_EQ(FS::size(inCaches), FS::size(inCookies));

    std::vector<Leftover> found = AppInventory::leftovers(fooBar(mac), mac.roots);

    // Expected: the 200000 entry first, then the two equal ones with Caches before Cookies, then
    // the 10 one last.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].url, large);
    EXPECT_EQ(found[1].url, inCaches);
    EXPECT_EQ(found[2].url, inCookies);
    EXPECT_EQ(found[3].url, small);
}

TEST(Leftovers, BlankIdentifierOrNameNeverMatchesEverything) {
    MacLayout mac;
    for (const char* name : {".DS_Store", ".hidden", "trailing.", "com.other.app", " ", "Other"})
        mac.libraryFile(std::string("Caches/") + name);
    std::string byBundleName = mac.libraryFolder("Caches/Tool");

    // With an empty name and identifier, entries such as ".hidden" or "trailing." could be matched
    // by the dotted or prefix rules; only the one named after the bundle file, "Tool", may come
    // back.
    InstalledApp emptyKeys{mac.userApps() + "/Tool.app", "", "", std::nullopt, 0};
    EXPECT_EQ(urls(AppInventory::leftovers(emptyKeys, mac.roots)), (std::set<std::string>{byBundleName}));

    // Whitespace-only keys and a bundle file name of one space give nothing, not even the " "
    // entry written above.
    InstalledApp blankKeys{mac.userApps() + "/ .app", " ", " \t", std::nullopt, 0};
    EXPECT_TRUE(AppInventory::leftovers(blankKeys, mac.roots).empty());
}

TEST(Leftovers, ComparesCaseAndCompositionInsensitively) {
    MacLayout mac;
    // "Été" written decomposed on disk, composed in the application's identifier and name.
    std::string decomposed = mac.libraryFile("Preferences/org.e\xCC\x81te\xCC\x81.Notes.plist");
    // This entry differs from the application's name both in case and in composition, and must
    // still be found.
    std::string byName = mac.libraryFolder("Application Support/E\xCC\x81TE\xCC\x81 NOTES");
    InstalledApp app{mac.userApps() + "/Notes.app", "Été Notes", "org.\xC3\xA9t\xC3\xA9.notes", std::nullopt, 0};
    EXPECT_EQ(urls(AppInventory::leftovers(app, mac.roots)), (std::set<std::string>{decomposed, byName}));
}

TEST(Leftovers, OddNamesMatchOnlyTheirOwnBytes) {
    MacLayout mac;
    // Only the entry with the same odd last byte is found; the one differing in that byte alone is
    // left out.
    std::string invalid = mac.libraryFolder("Caches/Bad\xff");
    mac.libraryFolder("Caches/Bad\xfe");
    std::string newline = mac.libraryFolder("Logs/two\nlines");
    InstalledApp bad{mac.userApps() + "/Bad\xff.app", "Bad\xff", std::nullopt, std::nullopt, 0};
    // The newline is kept as a byte of the name, and "Two\nLines" still matches "two\nlines"
    // without regard to case.
    InstalledApp lines{mac.userApps() + "/Two\nLines.app", "Two\nLines", std::nullopt, std::nullopt, 0};
    EXPECT_EQ(urls(AppInventory::leftovers(bad, mac.roots)), (std::set<std::string>{invalid}));
    EXPECT_EQ(urls(AppInventory::leftovers(lines, mac.roots)), (std::set<std::string>{newline}));
}

TEST(Leftovers, NoneWithoutLibraryOrHome) {
    MacLayout mac;
    // The tree has no Library yet, so nothing can come back.
    EXPECT_TRUE(AppInventory::leftovers(fooBar(mac), mac.roots).empty());

    mac.libraryFolder("Caches/com.example.foobar");
    // The tree's root becomes the current folder for this scope, so a relative "home" would reach
    // the tree's real home with its Caches entry; expecting nothing for both values shows such a
    // home is not used.
    WorkingFolder inTree(mac.tree.root());
    for (const char* home : {"", "home"}) {  // "home" would name the real one from the tree's root
        SystemRoots noHome = mac.roots;
        noHome.home = home;
        EXPECT_TRUE(AppInventory::leftovers(fooBar(mac), noHome).empty()) << home;
    }
}

TEST(Leftovers, UnreadableFolderContributesNothing) {
    MacLayout mac;
    mac.libraryFolder("Caches/com.example.foobar");
    std::string readable = mac.libraryFolder("Logs/com.example.foobar");
    ::chmod(mac.library("Caches").c_str(), 0);
    SystemRoots roots = mac.roots;
    roots.uid = unprivilegedUid();
    const InstalledApp app = fooBar(mac);
    // The lambda takes its captures by value and returns whether only the Logs entry came back.
    EXPECT_TRUE(runUnprivileged(mac.tree.root(), [roots, app, readable] {
        std::vector<Leftover> found = AppInventory::leftovers(app, roots);
        return found.size() == 1 && found[0].url == readable;
    }));
}

} // namespace
