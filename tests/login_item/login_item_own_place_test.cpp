// The login item's entry is read, written and removed only through an autostart folder whose way
// is the user's own. Root run with another user's HOME, or an autostart folder another user may
// change, gets nothing written, removed or read there, and the reason. Tests run as root, which
// is the user the entry is judged for, and give folders to made-up users.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "platform/login_item.h"
#include "support/fake_owners.h"
#include "support/temp_tree.h"

namespace fs = std::filesystem;
using platform::LoginItem;
using namespace FakeOwners;
using ::testing::HasSubstr;

namespace {

// What a folder holds: each name with its bytes, or its link's target.
std::map<std::string, std::string> heldIn(const std::string& folder) {
    std::map<std::string, std::string> held;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.is_symlink()) {
            held[entry.path().filename()] = "-> " + fs::read_symlink(entry.path()).string();
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        held[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return held;
}

struct Home {
    TempTree tree;
    std::string entry = tree.path("home/.config/autostart/tessora.desktop");
    LoginItem item{entry, "/opt/Tessora/bin/tessora"};
    Home() { tree.dir("home/.config"); }
};

const char* const keptEntry = "[Desktop Entry]\nType=Application\nName=Kept\nExec=/usr/bin/kept\n";

struct Way {
    const char* situation;
    bool givesAway;                              // lays out folders of made-up users (needs root)
    std::function<std::string(Home&)> layOut;    // gives the folder to watch: nothing in it may change
    std::function<std::string(const Home&)> why;  // empty when the way is the user's own
};

std::string openToOthers(const std::string& folder) { return folder + " : un autre utilisateur peut modifier ce dossier"; }
std::string ofAnotherUser(const std::string& folder) { return folder + " : ce dossier appartient à un autre utilisateur"; }

const Way ways[] = {
    {"the user's own folders", false, [](Home& home) { return home.tree.path("home/.config"); }, {}},
    {"another user's home whose autostart is a link to a folder of root's", true,
     [](Home& home) {
         home.tree.file("root-owned/tessora.desktop", keptEntry);
         home.tree.symlink("home/.config/autostart", home.tree.path("root-owned"));
         EXPECT_TRUE(giveAll(home.tree.path("home"), other));
         return home.tree.path("root-owned");
     },
     [](const Home& home) { return ofAnotherUser(home.tree.path("home")); }},
    {"an autostart folder another user may write", true,
     [](Home& home) {
         home.tree.file("home/.config/autostart/tessora.desktop", keptEntry);
         EXPECT_TRUE(give(home.tree.path("home/.config/autostart"), 0, 0777));
         return home.tree.path("home/.config/autostart");
     },
     [](const Home& home) { return openToOthers(home.tree.path("home/.config/autostart")); }},
    {"an autostart folder of another user", true,
     [](Home& home) {
         home.tree.file("home/.config/autostart/tessora.desktop", keptEntry);
         EXPECT_TRUE(giveAll(home.tree.path("home/.config/autostart"), other));
         return home.tree.path("home/.config/autostart");
     },
     [](const Home& home) { return ofAnotherUser(home.tree.path("home/.config/autostart")); }},
    {"no autostart folder yet, in a configuration folder another user may write", true,
     [](Home& home) {
         EXPECT_TRUE(give(home.tree.path("home/.config"), 0, 0777));
         return home.tree.path("home/.config");
     },
     [](const Home& home) { return openToOthers(home.tree.path("home/.config")); }},
};

} // namespace

TEST(LoginItemWay, ReadsWritesAndRemovesOnlyThroughTheUsersOwnAutostartFolder) {
    for (const Way& way : ways) {
        SCOPED_TRACE(way.situation);
        if (way.givesAway && !canGiveAway()) continue;  // giving folders away needs root
        Home home;
        const std::string watched = way.layOut(home);
        const auto before = heldIn(watched);

        if (!way.why) {
            EXPECT_EQ(home.item.registerItem(), std::nullopt);
            EXPECT_TRUE(home.item.isRegistered());
            EXPECT_EQ(home.item.unregisterItem(), std::nullopt);
            EXPECT_FALSE(home.item.isRegistered());
            EXPECT_FALSE(fs::exists(home.entry));
            continue;
        }
        EXPECT_FALSE(home.item.isRegistered()) << "an entry reached through another user's way is not read";
        EXPECT_THAT(home.item.registerItem().value_or("registered"), HasSubstr(way.why(home)));
        EXPECT_THAT(home.item.unregisterItem().value_or("unregistered"), HasSubstr(way.why(home)));
        EXPECT_EQ(heldIn(watched), before) << "nothing written or removed there";
    }
}

// The settings window cannot show why the entry reads as absent: standard error says so, once.
TEST(LoginItemWay, AnotherUsersWayIsToldOnceOnStandardError) {
    if (!canGiveAway()) GTEST_SKIP() << "giving folders away needs root";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Home home;
    ASSERT_TRUE(giveAll(home.tree.path("home"), other));
    const auto toldOnce = [](const std::string& err) {
        const std::string note = "Tessora : ouverture à la connexion ni lue ni enregistrée, ";
        const auto first = err.find(note);
        return first != std::string::npos && err.find(note, first + 1) == std::string::npos &&
               err.find(" : ce dossier appartient à un autre utilisateur\n", first) != std::string::npos;
    };
    EXPECT_EXIT(
        {
            home.item.isRegistered();
            home.item.registerItem();
            home.item.unregisterItem();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Truly(toldOnce));
}
