// Moving items into the home Trash: what lands in files/ and info/, and what a failure leaves.
#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/trash_info.h"
#include "support/flipper.h"
#include "support/unprivileged.h"
#include "trash_fixture.h"

using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace {

// One row of the name table holds the item's name as created on disk and the percent-escaped form
// that name must take in the Path= line of its info file.
struct NameCase {
    const char* label;  // the case's name in the test list: letters only
    std::string name;
    std::string encoded;
};

// Makes gtest print a case by its label alone, so failure messages never dump raw bytes from the
// name, such as line breaks or invalid sequences.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class TrashNames : public TrashTest, public ::testing::WithParamInterface<NameCase> {};

// Each name is created under docs/, trashed, and checked four ways: the entry in files/ keeps the
// raw name, the original is gone, the contents are intact, and the info file starts with the fixed
// header, the encoded path and a date.
TEST_P(TrashNames, ItemMovesWholeAndItsInfoRecordsTheEncodedOriginalPath) {
    const NameCase& c = GetParam();
    // The expected Path= line splices tree.root() in verbatim, so the test only holds when the
    // temporary root itself needs no escaping; otherwise it stops here instead of failing on every
    // case.
    ASSERT_EQ(platform::encodeTrashPath(tree.root()), tree.root()) << "the fixture path must need no escaping";
    std::string original = tree.file("docs/" + c.name, "contents");

    platform::TrashResult result = trash.put(original);

    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.trashedPath, entry(c.name));
    EXPECT_FALSE(exists(original));
    EXPECT_EQ(readText(entry(c.name)), "contents");
    std::string info = readText(infoOf(c.name));
    std::string head = "[Trash Info]\nPath=" + tree.root() + "/docs/" + c.encoded + "\nDeletionDate=";
    ASSERT_THAT(info, StartsWith(head));
    // Whatever follows DeletionDate= must be exactly a second-precision timestamp and one line
    // break, with nothing after it.
    EXPECT_THAT(info.substr(head.size()), MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n"));
}

// The fourth argument names each instantiation after its label, so test names stay letters only
// even when the name under test holds spaces, percent signs or line breaks.
INSTANTIATE_TEST_SUITE_P(
    Names, TrashNames,
    ::testing::Values(NameCase{"Plain", "plain-name_1.txt", "plain-name_1.txt"},
                      NameCase{"Space", "with space", "with%20space"}, NameCase{"Percent", "100%", "100%25"},
                      NameCase{"Accents", "été à", "%C3%A9t%C3%A9%20%C3%A0"},
                      NameCase{"LineBreak", "line\nbreak", "line%0Abreak"},
                      NameCase{"InvalidUtf8", "bad\xff\xfe", "bad%FF%FE"},
                      NameCase{"Reserved", "a+b=c&d#e?f;g", "a%2Bb%3Dc%26d%23e%3Ff%3Bg"},
                      NameCase{"HiddenBackup", ".hidden~", ".hidden~"}),
    [](const auto& info) { return std::string(info.param.label); });

// Brackets the move between two clock readings and parses the recorded date back as local time; a
// date written in UTC would be off by the zone offset and fall outside the bracket.
TEST_F(TrashTest, DeletionDateIsTheLocalTimeOfTheMove) {
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(trash.put(tree.file("note")).ok());
    std::time_t after = std::time(nullptr);

    std::string info = readText(infoOf("note"));
    // 13 is the length of "DeletionDate=", and 19 is the length of a date of the form
    // YYYY-MM-DDTHH:MM:SS.
    std::string date = info.substr(info.find("DeletionDate=") + 13, 19);
    std::tm local{};
    ASSERT_NE(::strptime(date.c_str(), "%Y-%m-%dT%H:%M:%S", &local), nullptr) << date;
    // -1 lets mktime decide whether daylight saving applied at that moment, since the written text
    // does not say.
    local.tm_isdst = -1;
    std::time_t written = std::mktime(&local);
    // One second of slack on each side absorbs the truncation of the written date to whole
    // seconds.
    EXPECT_GE(written, before - 1);
    EXPECT_LE(written, after + 1);
}

// Two items with the same name come from different folders; the second gets ".2" appended rather
// than replacing the first, and each info file still points at its own origin.
TEST_F(TrashTest, SameNameTwiceGetsANewNameAndBothInfosPointHome) {
    std::string first = tree.file("a/report.txt", "first");
    std::string second = tree.file("b/report.txt", "second");

    ASSERT_TRUE(trash.put(first).ok());
    platform::TrashResult again = trash.put(second);

    ASSERT_TRUE(again.ok()) << again.message;
    EXPECT_EQ(again.trashedPath, entry("report.txt.2"));
    EXPECT_EQ(readText(entry("report.txt")), "first");
    EXPECT_EQ(readText(entry("report.txt.2")), "second");
    EXPECT_THAT(readText(infoOf("report.txt")), HasSubstr("Path=" + tree.root() + "/a/report.txt\n"));
    EXPECT_THAT(readText(infoOf("report.txt.2")), HasSubstr("Path=" + tree.root() + "/b/report.txt\n"));
}

// A files/ entry with no matching info file still counts as taken. The new item is stored as
// cache.2, the stale folder and its contents stay, and no info file is written for the bare name.
TEST_F(TrashTest, AnEntryLeftWithoutItsInfoIsNeverOverwritten) {
    // Creates files/cache as a folder holding keep, while info/ exists but stays empty.
    tree.file("home/.local/share/Trash/files/cache/keep", "older");
    tree.dir("home/.local/share/Trash/info");
    std::string item = tree.file("cache", "newer");

    platform::TrashResult result = trash.put(item);

    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.trashedPath, entry("cache.2"));
    EXPECT_EQ(readText(entry("cache/keep")), "older");
    EXPECT_EQ(readText(entry("cache.2")), "newer");
    EXPECT_FALSE(exists(infoOf("cache")));
    EXPECT_TRUE(exists(infoOf("cache.2")));
}

// The symbolic link itself must land in the Trash, which is checked with lstat so the link is not
// followed; the folder it points to and that folder's file stay where they were.
TEST_F(TrashTest, ALinkIsMovedItselfAndItsTargetStays) {
    std::string target = tree.file("big/data.bin", "payload");
    std::string link = tree.symlink("shortcut", tree.path("big"));

    ASSERT_TRUE(trash.put(link).ok());

    struct stat st;
    ASSERT_EQ(::lstat(entry("shortcut").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(readText(target), "payload");
    EXPECT_FALSE(exists(link));
}

TEST_F(TrashTest, AFolderMovesWithEverythingInIt) {
    tree.file("project/src/a.c", "a");
    tree.file("project/.git/HEAD", "ref");

    // The trailing slash must not change the result: the info file records the folder without it.
    ASSERT_TRUE(trash.put(tree.path("project/")).ok());

    EXPECT_EQ(readText(entry("project/src/a.c")), "a");
    EXPECT_EQ(readText(entry("project/.git/HEAD")), "ref");
    EXPECT_FALSE(exists(tree.path("project")));
    EXPECT_THAT(readText(infoOf("project")), HasSubstr("Path=" + tree.root() + "/project\n"));
}

// Only the last component is taken as it stands; the folders leading to it are resolved, so the
// info file names real/item, and the link via is not moved.
TEST_F(TrashTest, PathThroughALinkedFolderRecordsTheRealFolder) {
    tree.file("real/item", "x");
    std::string via = tree.symlink("via", tree.path("real"));

    ASSERT_TRUE(trash.put(via + "/item").ok());

    EXPECT_THAT(readText(infoOf("item")), HasSubstr("Path=" + tree.root() + "/real/item\n"));
    EXPECT_TRUE(exists(tree.path("via")));
}

// A missing item yields ENOENT and a message made of a fixed prefix followed by the system's text
// for that error, with no info file left behind.
TEST_F(TrashTest, AMissingItemFailsClearlyAndLeavesNoInfo) {
    platform::TrashResult result = trash.put(tree.path("gone"));

    EXPECT_EQ(result.error, ENOENT);
    EXPECT_EQ(result.message, "Impossible de placer l'élément dans la Corbeille : Aucun fichier ou dossier de ce nom");
    EXPECT_FALSE(exists(infoOf("gone")));
}

// The folder is made read-only so the item cannot be unlinked from it. The put must fail with
// EACCES, leave the item in place, and delete any info file it wrote first.
TEST_F(TrashTest, ARefusedMoveKeepsTheItemAndRemovesItsInfo) {
    std::string item = tree.file("locked/item", "stay");
    tree.dir("home/.local/share/Trash/files");
    tree.dir("home/.local/share/Trash/info");
    ::chmod(tree.path("locked").c_str(), 0555);
    // The Trash is rebuilt for the unprivileged user, because the checks run as that user, for
    // whom the permission bits apply.
    const platform::Trash usersTrash = unprivilegedTrash();

    // The checks in the lambda run under runUnprivileged, and their combined answer comes back as
    // one bool.
    bool checked = runUnprivileged(tree.root(), [&] {
        platform::TrashResult result = usersTrash.put(item);
        return result.error == EACCES && result.message.find("Permission refusée") != std::string::npos &&
               readText(item) == "stay" && !exists(infoOf("item")) && !exists(entry("item"));
    });

    EXPECT_TRUE(checked);
}

// Mode 0333 allows writing to and searching the folder but not listing it; the move must still
// succeed, so put must not need to read the folder's contents.
TEST_F(TrashTest, AnItemMovesOutOfAFolderThatMayNotBeListed) {
    std::string item = tree.file("unlisted/item", "go");
    tree.dir("home/.local/share/Trash/files");
    tree.dir("home/.local/share/Trash/info");
    ::chmod(tree.path("unlisted").c_str(), 0333);
    const platform::Trash usersTrash = unprivilegedTrash();

    bool checked = runUnprivileged(tree.root(), [&] {
        platform::TrashResult result = usersTrash.put(item);
        return result.ok() && readText(entry("item")) == "go";
    });

    EXPECT_TRUE(checked);
}

// Three refusals, each with its own message: an entry already in the Trash, the Trash folder
// itself, and a folder that contains the Trash. Each path must still exist afterwards.
TEST_F(TrashTest, TheTrashItselfItsEntriesAndWhatHoldsItAreRefused) {
    std::string inside = tree.file("elsewhere");
    ASSERT_TRUE(trash.put(inside).ok());

    struct Case {
        std::string path;
        std::string message;
    };
    const Case cases[] = {
        {entry("elsewhere"), "L'élément est déjà dans la Corbeille."},
        {roots.trashDir, "La Corbeille elle-même ne peut pas être placée dans la Corbeille."},
        {tree.path("home/.local"), "La Corbeille elle-même ne peut pas être placée dans la Corbeille."},
    };
    for (const Case& c : cases) {
        platform::TrashResult result = trash.put(c.path);
        EXPECT_EQ(result.message, c.message) << c.path;
        EXPECT_TRUE(exists(c.path)) << c.path;
    }
}

TEST_F(TrashTest, NamesWithoutAnItemAreRefused) {
    // An empty path, the root, and paths ending in "." or ".." have no final item to move; each
    // must be refused, and the fixture root must survive.
    for (const std::string& path : std::vector<std::string>{"", "/", tree.root() + "/.", tree.root() + "/.."}) {
        platform::TrashResult result = trash.put(path);
        EXPECT_FALSE(result.ok()) << path;
    }
    EXPECT_TRUE(exists(tree.root()));
}

TEST_F(TrashTest, AVeryLongNameIsShortenedOnACharacterBoundaryAndKeptWholeInItsInfo) {
    std::string name = "xy";
    // 2 + 126 × 2 = 254 bytes. With "xy" first, characters start at even offsets, so a cut at 101
    // bytes would split a character while a cut at 100 would not.
    for (int i = 0; i < 126; ++i) name += "é";  // 254 bytes: two per character after "xy"
    std::string item = tree.file(name, "long");

    platform::TrashResult result = trash.put(item);

    ASSERT_TRUE(result.ok()) << result.message;
    // The stored name is the trashed path minus the files/ folder and its slash.
    std::string stored = result.trashedPath.substr(roots.trashFiles().size() + 1);
    EXPECT_LT(stored.size(), name.size());
    EXPECT_EQ(name.compare(0, stored.size(), stored), 0);
    // A byte of the form 10xxxxxx continues a character; the byte just past the cut must not be
    // one, so the kept prefix ends on a whole character.
    EXPECT_NE(static_cast<unsigned char>(name[stored.size()]) & 0xC0, 0x80) << "cut inside a character";
    EXPECT_EQ(readText(result.trashedPath), "long");
    // The info file still records the full, untruncated original path, escaped.
    EXPECT_THAT(readText(infoOf(stored)), HasSubstr(platform::encodeTrashPath(item) + "\n"));
}

// When the name's bytes are not valid UTF-8, no cut point is a character boundary; the name must
// still be shortened, kept as a prefix of the original, and never reduced to nothing.
TEST_F(TrashTest, AVeryLongNameOfBytesThatAreNotUtf8IsCutButNeverEmptied) {
    struct Case {
        const char* situation;
        std::string name;
    };
    std::string truncatedSequences;
    while (truncatedSequences.size() < 252) truncatedSequences += "\xF0\x9F\x98";  // a lead byte and two of three
    // The names are 254, 254 and 252 bytes long.
    const Case cases[] = {
        {"a lead byte, then continuation bytes only", "\xE0" + std::string(253, '\x80')},
        {"continuation bytes only", std::string(254, '\x80')},
        {"sequences cut short", truncatedSequences},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        std::string item = tree.file(c.name, "long");

        platform::TrashResult result = trash.put(item);

        ASSERT_TRUE(result.ok()) << result.message;
        std::string stored = result.trashedPath.substr(roots.trashFiles().size() + 1);
        EXPECT_FALSE(stored.empty());
        EXPECT_LT(stored.size(), c.name.size());
        EXPECT_EQ(c.name.compare(0, stored.size(), stored), 0);
        EXPECT_EQ(readText(result.trashedPath), "long");
        EXPECT_FALSE(exists(item));
    }
}

// With an empty trashDir, put must report that the user's Trash cannot be found and leave the item
// untouched.
TEST_F(TrashTest, WithoutAUserTrashNothingMoves) {
    std::string item = tree.file("item", "stay");
    SystemRoots homeless = roots;
    homeless.trashDir.clear();

    platform::TrashResult result = platform::Trash(homeless).put(item);

    EXPECT_EQ(result.message, "Impossible de placer l'élément dans la Corbeille : la Corbeille de l'utilisateur est introuvable.");
    EXPECT_EQ(readText(item), "stay");
}

// The working folder is restored right after put and before any assertion, so a failed ASSERT
// cannot leave later tests running in the wrong folder.
TEST_F(TrashTest, ARelativePathIsTakenFromTheCurrentFolder) {
    tree.file("work/rel.txt", "r");
    std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(tree.path("work"));
    platform::TrashResult result = trash.put("rel.txt");
    std::filesystem::current_path(previous);

    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_THAT(readText(infoOf("rel.txt")), HasSubstr("Path=" + tree.root() + "/work/rel.txt\n"));
}

} // namespace

// The Trash's parent is a regular file, so the home Trash can neither be examined nor created.
// volumeTopOf is replaced by a probe that records any call. The put must fail, leave the item,
// never ask for a volume top, and create no per-user Trash there.
TEST_F(TrashTest, AHomeTrashThatCannotBeExaminedFailsInsteadOfUsingTheVolumeTrash) {
    tree.file("blocker", "a file where the Trash's parent should be");
    roots.trashDir = tree.path("blocker/Trash");
    platform::Trash broken{roots};
    bool volumeTrashConsulted = false;
    const std::string elsewhere = tree.dir("volume");
    broken.volumeTopOf = [&](const std::string&) {
        volumeTrashConsulted = true;
        return elsewhere;  // never the real volume top, whatever happens
    };
    const std::string item = tree.file("home/report.txt", "keep me");

    auto result = broken.put(item);

    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.message.find("Corbeille"), std::string::npos) << result.message;
    EXPECT_FALSE(volumeTrashConsulted);
    EXPECT_TRUE(exists(item));
    EXPECT_FALSE(exists(elsewhere + "/.Trash-" + std::to_string(roots.uid)));
}

// Only the object found at a name moves, never one that took the name since: not another file,
// not a link to someone else's file, whether it came once before the move or keeps trading
// places with the object found while the move runs (what a move took that is not the object
// judged goes back where it was).
TEST_F(TrashTest, OnlyTheObjectFoundMovesAndNeverOneThatTookItsName) {
    // Each case puts a newcomer in place of the found item, either once before put or repeatedly
    // while put runs; a link newcomer points at victim's file, which must never be moved.
    struct Case {
        const char* situation;
        bool link;    // the newcomer: a link to another user's file, else a file like the one found
        bool racing;  // it trades places with the found one over and over during the move, else once before
    };
    const Case cases[] = {
        {"another file took the name", false, false},
        {"a link to another user's file took the name", true, false},
        {"another file trades places with it while it moves", false, true},
        {"a link to another user's file trades places with it while it moves", true, true},
    };
    const std::string victim = tree.file("victim/thesis.tex", "thesis");
    // nodeIdAt identifies the object currently at a path, so comparing ids tells the found object
    // from the newcomer whatever name each holds.
    const auto idOf = platform::nodeIdAt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        // Each case starts with an empty Trash and no docs folder, so the checks after the loop
        // see only this case's items.
        std::filesystem::remove_all(roots.trashDir);
        tree.dir("home/.local/share/Trash/files");
        tree.dir("home/.local/share/Trash/info");
        std::filesystem::remove_all(tree.path("docs"));
        // A race rarely shows on a single attempt, so the racing cases repeat 500 times, each with
        // fresh names.
        const int tries = c.racing ? 500 : 1;
        std::vector<platform::NodeId> found, newcomers;
        for (int i = 0; i < tries; ++i) {
            const std::string item = tree.file("docs/item" + std::to_string(i), "found");
            const std::string other = item + ".new";
            if (c.link) tree.symlink("docs/item" + std::to_string(i) + ".new", victim);
            else tree.file("docs/item" + std::to_string(i) + ".new", "other");
            found.push_back(idOf(item));
            newcomers.push_back(idOf(other));
            int error = 0;
            // The location is taken while the found object is still at its name; put later
            // receives it together with the found object's id.
            const auto location = platform::ItemLocation::find(item, error);
            ASSERT_TRUE(location) << error;
            // The single swap parks the found object at item.away and puts the newcomer at item;
            // put must answer itemReplaced, and neither object may move.
            if (!c.racing) {
                std::filesystem::rename(item, item + ".away");
                std::filesystem::rename(other, item);
                const platform::TrashResult result = trash.put(*location, found.back());
                EXPECT_EQ(result.error, platform::itemReplaced);
                EXPECT_EQ(result.message, "Un autre élément a pris sa place depuis qu'il a été trouvé");
                EXPECT_EQ(idOf(item), newcomers.back());
                EXPECT_EQ(idOf(item + ".away"), found.back());
                continue;
            }
            // Flipper trades the two names while put runs. Either put trashes the found object,
            // which is checked by id, or it reports itemReplaced; any other failure fails the
            // case.
            Flipper flipper(item, other);
            const platform::TrashResult result = trash.put(*location, found.back());
            flipper.stopAndRestore();
            if (result.ok()) EXPECT_EQ(idOf(result.trashedPath), found.back()) << i;
            else EXPECT_EQ(result.error, platform::itemReplaced) << i << ": " << result.message;
        }
        // Whatever the Trash holds is one of the objects found, with its info; every newcomer is
        // still at one of the names it had.
        for (const auto& name : std::filesystem::directory_iterator(roots.trashFiles())) {
            // Every entry must be one of the found objects and must have its own info file.
            EXPECT_NE(std::find(found.begin(), found.end(), idOf(name.path())), found.end()) << name.path();
            EXPECT_TRUE(exists(infoOf(name.path().filename())));
        }
        for (int i = 0; i < tries; ++i) {
            const std::string item = tree.path("docs/item" + std::to_string(i));
            // The newcomer may end at either name, depending on where the trading stopped.
            EXPECT_TRUE(idOf(item) == newcomers[i] || idOf(item + ".new") == newcomers[i]) << i;
        }
        // The link's target must keep its contents in every case.
        EXPECT_EQ(readText(victim), "thesis");
    }
}
