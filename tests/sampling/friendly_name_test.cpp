/*
 * Tests ProcList::friendlyName, which names a program from its bundle's Info.plist, its French
 * localization, the bundle's file name, or a table of French labels for exact process names. Each
 * case builds a bundle in a temporary tree and checks the chosen name. When no usable name can be
 * read, the expected result is the bundle's file name without ".app".
 */
#include <gtest/gtest.h>

#include <plist/plist.h>
#include <sys/stat.h>

#include "core/sampling/proc_list.h"
#include "support/temp_tree.h"

namespace {

// Wraps raw key and value elements in an XML property-list dictionary.
std::string xmlInfo(const std::string& entries) {
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)" + entries + "</dict></plist>";
}

// Builds a one-entry binary property list with libplist, to show that binary files are read as
// well as XML. The buffer and the dictionary are freed once the bytes are copied into the string.
std::string binaryInfo(const char* key, const char* value) {
    plist_t dict = plist_new_dict();
    plist_dict_set_item(dict, key, plist_new_string(value));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict, &bytes, &length);
    std::string out(bytes, length);
    plist_to_bin_free(bytes);
    plist_free(dict);
    return out;
}

class FriendlyName : public testing::Test {
protected:
    // A bundle "<name>.app" whose Contents/Info.plist holds `info`.
    std::string bundle(const std::string& name, const std::string& info) {
        // Writing the file also creates the bundle's folders. The returned path is the bundle
        // itself, not the plist.
        tree.file(name + ".app/Contents/Info.plist", info);
        return tree.path(name + ".app");
    }
    TempTree tree;
};

TEST_F(FriendlyName, ReadsTheBundlesNames) {
    struct Case { std::string bundleName, info, expected; };
    // The cases fix an order: display name first, then bundle name, then the bundle's file name. A
    // name is skipped when it is empty, blank, made only of characters these cases treat as
    // showing nothing, or not a string. A malformed or non-dictionary plist falls back to the file
    // name.
    for (const Case& c : {
             Case{"Both", xmlInfo("<key>CFBundleName</key><string>Court</string>"
                                  "<key>CFBundleDisplayName</key><string>Nom affiché</string>"),
                  "Nom affiché"},
             Case{"NameOnly", xmlInfo("<key>CFBundleName</key><string>Seulement</string>"), "Seulement"},
             Case{"EmptyDisplay", xmlInfo("<key>CFBundleDisplayName</key><string></string>"
                                          "<key>CFBundleName</key><string>Suivant</string>"),
                  "Suivant"},
             Case{"BlankNames", xmlInfo("<key>CFBundleDisplayName</key><string> </string>"
                                        "<key>CFBundleName</key><string>\t</string>"),
                  "BlankNames"},
             Case{"ShownAsNothing", xmlInfo("<key>CFBundleDisplayName</key><string>\xC2\x9B\xE2\x80\xAE</string>"
                                            "<key>CFBundleName</key><string>Visible</string>"),
                  "Visible"},
             Case{"BothShownAsNothing", xmlInfo("<key>CFBundleDisplayName</key><string>\xE2\x81\xA7\x7f</string>"
                                                "<key>CFBundleName</key><string>\xE2\x80\x8F \xE2\x80\x8B</string>"),
                  "BothShownAsNothing"},
             Case{"DisplayNotAString", xmlInfo("<key>CFBundleDisplayName</key><integer>3</integer>"
                                               "<key>CFBundleName</key><string>Repli</string>"),
                  "Repli"},
             Case{"NoNames", xmlInfo("<key>CFBundleIdentifier</key><string>org.example.x</string>"), "NoNames"},
             Case{"Binary", binaryInfo("CFBundleDisplayName", "Binaire"), "Binaire"},
             Case{"Malformed", "<plist><dict><key>CFBundleName</key><string>cut", "Malformed"},
             Case{"NotADictionary", R"(<?xml version="1.0"?><plist version="1.0"><array><string>x</string></array></plist>)",
                  "NotADictionary"}})
        EXPECT_EQ(ProcList::friendlyName(bundle(c.bundleName, c.info), "ignored"), c.expected) << c.bundleName;
}

TEST_F(FriendlyName, ReadsTheFrenchLocalization) {
    const std::string calc = bundle("Calculator", xmlInfo("<key>CFBundleName</key><string>Calculator</string>"));
    // The fr.lproj strings file overrides the CFBundleName in Info.plist, so the French name wins.
    tree.file("Calculator.app/Contents/Resources/fr.lproj/InfoPlist.strings", "\"CFBundleName\" = \"Calculette\";");
    EXPECT_EQ(ProcList::friendlyName(calc, "calc"), "Calculette");
}

TEST_F(FriendlyName, FallsBackToTheFileNameWhenTheDictionaryCannotBeRead) {
    // Larger than the property-list size cap.
    tree.fileOfSize("Huge.app/Contents/Info.plist", 9 * 1024 * 1024, ' ');
    EXPECT_EQ(ProcList::friendlyName(tree.path("Huge.app"), "x"), "Huge");

    // A FIFO must neither block nor be read.
    tree.dir("Pipe.app/Contents");
    // mkfifo puts a named pipe where the plist should be. Opening it for reading would wait for a
    // writer, so returning at all shows the pipe is skipped.
    ASSERT_EQ(::mkfifo(tree.path("Pipe.app/Contents/Info.plist").c_str(), 0600), 0);
    EXPECT_EQ(ProcList::friendlyName(tree.path("Pipe.app"), "x"), "Pipe");

    tree.dir("Empty.app");
    EXPECT_EQ(ProcList::friendlyName(tree.path("Empty.app"), "x"), "Empty");
    // Gone.app is never created, yet its file name is still returned.
    EXPECT_EQ(ProcList::friendlyName(tree.path("Gone.app"), "x"), "Gone");

    // A file in place of the bundle folder is not a bundle.
    tree.file("File.app", xmlInfo("<key>CFBundleName</key><string>Non</string>"));
    EXPECT_EQ(ProcList::friendlyName(tree.path("File.app"), "x"), "File");

    // This path does not exist. The trailing slash is dropped before the stem is taken.
    EXPECT_EQ(ProcList::friendlyName("/Applications/Foo.app/", "x"), "Foo");
}

// Labels apply only to whole, exact, case-sensitive names: "spotlight" and "mdworker_shared2" keep
// the process name, and an empty name stays empty. No bundle is given, so only the table is
// consulted.
TEST(ProcessLabel, WholeExactNamesGetTheirFrenchLabel) {
    struct Case { std::string process, expected; };
    for (const Case& c : {Case{"kernel_task", "Noyau de macOS"}, Case{"mdworker_shared", "Indexation Spotlight"},
                          Case{"com.apple.WebKit.WebContent", "Pages web (Safari, Mail…)"},
                          Case{"softwareupdated", "Mises à jour macOS"}, Case{"Spotlight", "Spotlight"},
                          Case{"spotlight", "spotlight"}, Case{"mdworker_shared2", "mdworker_shared2"},
                          Case{"bash", "bash"}, Case{"", ""}})
        EXPECT_EQ(ProcList::friendlyName(std::nullopt, c.process), c.expected) << c.process;
}

} // namespace
