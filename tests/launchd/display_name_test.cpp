// Readable names of launchd jobs, from their program's application bundle or their label.
#include <gtest/gtest.h>

#include "core/launchd/launch_item.h"
#include "core/bundles/strings_table.h"
#include "launchd_fixture.h"
#include "support/crafted_plists.h"

namespace {

// The text in UTF-16 with its byte-order mark, as strings files are often written.
std::string utf16(const std::u16string& text, bool bigEndian) {
    // The byte-order mark is chosen to match the byte order. Each UTF-16 unit is then written as
    // two bytes, high byte first when big-endian, so a character above U+FFFF comes out as two
    // units, four bytes.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        char high = char(unit >> 8), low = char(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// A binary dictionary whose payload holds one 400 KB string 50 times over once parsed.
std::string sharedStringBomb() {
    // The string is stored once but referenced 50 times. Expanded, it would make 50 × 400 KB =
    // 20,000 KB of text, and the parse test expects this to be refused.
    auto objects = labelledRoot("bomb");
    appendSharedObject(objects, BinaryObject::string(std::string(400 * 1024, 's')), 50);
    return binaryPropertyList(objects);
}

// The url is fixed, so only the label and the program path vary from case to case.
LaunchItem itemWith(const std::string& label, const std::string& program) {
    LaunchItem item;
    item.url = "/Library/LaunchAgents/job.plist";
    item.label = label;
    item.program = program;
    return item;
}

struct LabelCase {
    std::string label;
    std::string name;
};

// From the cases: empty components are dropped, the second component is uppercased in its first
// character and followed by " · ", and the rest are joined with spaces. Labels with fewer than
// three parts, or with a first part the rule does not accept (such as "edu" or "Com"), are shown
// unchanged.
TEST(DisplayName, ComesFromAReverseDomainLabel) {
    const std::vector<LabelCase> cases = {
        {"com.example.sync.agent", "Example · sync agent"},
        {"com.example.sync", "Example · sync"},
        {"net.a.b.c", "A · b c"},
        {"org..tool..daemon", "Tool · daemon"},
        {".io.x.y.", "X · y"},
        {"com.example", "com.example"},
        {"edu.example.agent", "edu.example.agent"},
        {"Com.example.agent", "Com.example.agent"},
        {"", ""},
        {"fr.\xC3\xA9lan.x", "\xC3\x89lan · x"},            // élan: É
        {"io.\xC3\x9F" "eta.x", "SSeta · x"},               // ß uppercases to two letters
        {"de.\xC7\x86" "x.y", "\xC7\x84x · y"},             // dž: the uppercase DŽ, not the title case
        {"co.e\xCC\x81" "clair.z", "E\xCC\x81" "clair · z"}, // e + combining accent is one character
        {"com.\xFF" "ab.c", "\xFF" "ab · c"},               // an invalid byte is kept as it is
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(itemWith(c.label, "/usr/local/bin/tool").displayName(), c.name);
    }
}

// Builds application bundles inside a temporary tree. The returned program path points into
// Contents/MacOS, and no file is created there.
class BundleName : public ::testing::Test {
protected:
    // An application bundle in the fake tree; returns its program path.
    std::string app(const std::string& name, const std::string& infoEntries) {
        std::string bundle = "Applications/" + name + ".app";
        tree.file(bundle + "/Contents/Info.plist", plistXml(infoEntries));
        return tree.path(bundle + "/Contents/MacOS/" + name);
    }
    // Writes the raw bytes as InfoPlist.strings in the bundle's given localization folder.
    std::string strings(const std::string& name, const std::string& lproj, const std::string& bytes) {
        return tree.file("Applications/" + name + ".app/Contents/Resources/" + lproj + ".lproj/InfoPlist.strings", bytes);
    }
    TempTree tree;
};

// CFBundleDisplayName wins over CFBundleName, unless it is blank or contains only characters that
// show as nothing.
TEST_F(BundleName, PrefersTheDisplayNameThenTheBundleName) {
    std::string onlyName = app("Foo", "<key>CFBundleName</key><string>Foo Sync</string>");
    std::string both = app("Bar", "<key>CFBundleName</key><string>Bar</string>"
                                  "<key>CFBundleDisplayName</key><string>Bar Helper</string>");
    EXPECT_EQ(itemWith("com.example.foo.sync", onlyName).displayName(), "Foo Sync");
    EXPECT_EQ(itemWith("com.example.bar", both).displayName(), "Bar Helper");

    std::string blankShown = app("Baz", "<key>CFBundleName</key><string>Baz</string>"
                                        "<key>CFBundleDisplayName</key><string> </string>");
    EXPECT_EQ(itemWith("com.example.baz", blankShown).displayName(), "Baz") << "a blank name gives way to the next";
    std::string invisible = app("Qux", "<key>CFBundleName</key><string>Qux</string>"
                                       "<key>CFBundleDisplayName</key><string>\xE2\x80\xAE\xC2\x9B</string>");
    EXPECT_EQ(itemWith("com.example.qux", invisible).displayName(), "Qux") << "so does one that shows as nothing";
}

// When no usable name can be read, whether the Info.plist is missing or broken, the name is not a
// string, or the bundle does not exist, the name is the .app folder's name without its extension.
// This also holds for relative paths. For "/.app/x" the whole ".app" component is kept.
TEST_F(BundleName, FallsBackToTheBundleFileName) {
    std::string numberName = app("Numbered", "<key>CFBundleName</key><integer>4</integer>");
    tree.file("Applications/Broken.app/Contents/Info.plist", "<plist><dict><key>CFBundleName");
    tree.dir("Applications/Bare.app");
    const std::vector<LabelCase> cases = {
        {numberName, "Numbered"},
        {tree.path("Applications/Broken.app/Contents/MacOS/broken"), "Broken"},
        {tree.path("Applications/Bare.app/Contents/MacOS/bare"), "Bare"},
        {tree.path("Applications/Gone.app/Contents/MacOS/gone"), "Gone"},
        {"/nonexistent/Foo.app/Contents/MacOS/foo", "Foo"},
        {"Relative.app/Contents/MacOS/relative", "Relative"},
        {"/.app/x", ".app"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(itemWith("com.example.job", c.label).displayName(), c.name);
    }
}

// Only the outermost bundle in the path counts, so the outer bundle's name is used for a helper
// nested inside it.
TEST_F(BundleName, UsesTheFirstBundleInTheProgramPath) {
    app("Outer", "<key>CFBundleName</key><string>Outer</string>");
    tree.file("Applications/Outer.app/Contents/Helpers/Inner.app/Contents/Info.plist",
              plistXml("<key>CFBundleName</key><string>Inner</string>"));
    std::string program = tree.path("Applications/Outer.app/Contents/Helpers/Inner.app/Contents/MacOS/inner");
    EXPECT_EQ(itemWith("com.example.inner", program).displayName(), "Outer");
    // ".app/" is matched case-sensitively.
    EXPECT_EQ(itemWith("com.example.inner", tree.path("Applications/Outer.APP/x")).displayName(), "Example · inner");
}

// Info.plist is also looked for directly inside the .app folder, not only under Contents.
TEST_F(BundleName, ReadsAFlatBundle) {
    tree.file("Flat.app/Info.plist", plistXml("<key>CFBundleName</key><string>Flat Tool</string>"));
    EXPECT_EQ(itemWith("com.example.flat", tree.path("Flat.app/flat")).displayName(), "Flat Tool");
}

// The fr localization wins over en, even when written in UTF-16. Without an fr table, the region
// named by CFBundleDevelopmentRegion is used, which here is a binary property list. A localized
// table with no CFBundleName falls back to the Info.plist value.
TEST_F(BundleName, UsesTheFrenchLocalizationThenTheDevelopmentRegion) {
    std::string french = app("Sync", "<key>CFBundleName</key><string>Sync</string>");
    strings("Sync", "en", "\"CFBundleName\" = \"Sync (English)\";");
    strings("Sync", "fr", utf16(u"\"CFBundleName\" = \"Synchro\";", false));
    EXPECT_EQ(itemWith("com.example.sync", french).displayName(), "Synchro");

    std::string german = app("Uhr", "<key>CFBundleName</key><string>Clock</string>"
                                    "<key>CFBundleDevelopmentRegion</key><string>de</string>");
    strings("Uhr", "de", plistBinary("<key>CFBundleName</key><string>Uhr</string>"));
    EXPECT_EQ(itemWith("com.example.uhr", german).displayName(), "Uhr");

    std::string unlocalized = app("Plain", "<key>CFBundleName</key><string>Plain Name</string>");
    strings("Plain", "fr", "\"CFBundleGetInfoString\" = \"autre chose\";");
    EXPECT_EQ(itemWith("com.example.plain", unlocalized).displayName(), "Plain Name");
}

struct StringsCase {
    std::string what;
    std::string bytes;
    std::optional<std::string> name;  // CFBundleName's value; nothing when the table must not parse
};

// parse returns nothing for malformed input rather than a partial table. A key given without a
// value maps to itself, and a repeated key keeps its last value.
TEST(StringsTableParse, ReadsTheTextAndPropertyListForms) {
    const std::vector<StringsCase> cases = {
        {"quoted", "\"CFBundleName\" = \"Nom\";", "Nom"},
        {"bare words and comments", "/* titre */\n// ligne\nCFBundleName = Nom_2.0;\n", "Nom_2.0"},
        {"escapes", R"("CFBundleName" = "A\"B\\C\nD\U00e9\101";)", "A\"B\\C\nD\xC3\xA9" "A"},
        {"key alone", "\"CFBundleName\";", "CFBundleName"},
        {"later entry wins", "\"CFBundleName\" = \"Un\"; \"CFBundleName\" = \"Deux\";", "Deux"},
        {"utf-8 mark", "\xEF\xBB\xBF\"CFBundleName\" = \"\xC3\x89t\xC3\xA9\";", "\xC3\x89t\xC3\xA9"},
        {"utf-16 little-endian", utf16(u"\"CFBundleName\" = \"\u00C9t\u00E9\";", false), "\xC3\x89t\xC3\xA9"},
        {"utf-16 big-endian", utf16(u"CFBundleName = \"\U0001F600\";", true), "\xF0\x9F\x98\x80"},
        {"xml", plistXml("<key>CFBundleName</key><string>Xml</string>"), "Xml"},
        {"missing semicolon", "\"CFBundleName\" = \"Nom\"", std::nullopt},
        {"unterminated", "\"CFBundleName\" = \"Nom;", std::nullopt},
        {"no value", "\"CFBundleName\" = ;", std::nullopt},
        {"binary list whose one string is referenced 50 times (50 x 400 KB)", sharedStringBomb(), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = StringsTable::parse(c.bytes);
        if (!c.name) {
            EXPECT_FALSE(table.has_value());
            continue;
        }
        ASSERT_TRUE(table.has_value());
        EXPECT_EQ(table->string("CFBundleName"), c.name);
    }
}

// Each scope's raw value parses back to the same scope. Only the exact texts are accepted, so
// differences in case, a trailing space or a shortened form give no scope.
TEST(LaunchScope, RawValuesAreTheFrenchTexts) {
    using Scope = LaunchItem::Scope;
    for (Scope scope : {Scope::user, Scope::global, Scope::daemon})
        EXPECT_EQ(LaunchItem::scopeFromRawValue(LaunchItem::rawValue(scope)), scope);
    EXPECT_EQ(LaunchItem::rawValue(Scope::daemon), "Système (daemon)");
    for (std::string_view other : {"", "utilisateur", "Utilisateur ", "daemon", "Tous les utilisateurs."})
        EXPECT_EQ(LaunchItem::scopeFromRawValue(other), std::nullopt) << other;
}

// Composed and decomposed forms of the same text compare equal and must hash alike, or equal items
// would land in different hash buckets. Changing any single field makes two items differ.
TEST(LaunchItemEquality, ComparesEveryFieldWithCanonicallyEquivalentText) {
    LaunchItem composed = itemWith("caf\xC3\xA9", "/bin/x");
    LaunchItem decomposed = itemWith("cafe\xCC\x81", "/bin/x");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(std::hash<LaunchItem>{}(composed), std::hash<LaunchItem>{}(decomposed));

    auto changed = [&](auto change) {
        LaunchItem other = composed;
        change(other);
        return other;
    };
    EXPECT_NE(composed, changed([](LaunchItem& i) { i.url += "x"; }));
    EXPECT_NE(composed, changed([](LaunchItem& i) { i.label = "cafe"; }));
    EXPECT_NE(composed, changed([](LaunchItem& i) { i.program = "/bin/y"; }));
    EXPECT_NE(composed, changed([](LaunchItem& i) { i.runAtLoad = true; }));
    EXPECT_NE(composed, changed([](LaunchItem& i) { i.scope = LaunchItem::Scope::daemon; }));
}

} // namespace
