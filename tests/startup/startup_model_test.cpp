// The startup model: published state and the disable request's messages.
#include <gtest/gtest.h>

#include <QVariant>
#include <filesystem>

#include "core/files/fs.h"
#include "core/launchd/launch_inventory.h"
#include "launchd/launchd_fixture.h"
#include "models/startup/startup_model.h"

namespace {

namespace fs = std::filesystem;

// Builds expected strings from UTF-8 literals, which hold accented letters and guillemets.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Counts the emissions of one signal.
struct Emissions {
    // Counts each emission of signal after construction; emissions before the object exists are
    // not counted, so tests create it after any setup calls whose signals should not count.
    template <typename Signal>
    Emissions(StartupModel* model, Signal signal) {
        QObject::connect(model, signal, [this] { ++count; });
    }
    int count = 0;
};

class StartupModelTest : public ::testing::Test {
protected:
    // Every test starts with launchctl faked to return 0 and with three jobs, two user agents and
    // one global agent; agent keeps the path of the job the tests disable.
    StartupModelTest() {
        fake.fakeLaunchctl(0);
        agent = fake.job(fake.userAgents, "agent.plist", "com.example.sync.agent");
        fake.job(fake.userAgents, "other.plist", "com.example.other");
        fake.job(fake.globalAgents, "global.plist", "com.example.global");
    }

    // Finds the item for url in a fresh listing; when it is missing, the test is marked failed but
    // carries on with an empty item.
    LaunchItem listed(const std::string& url) const {
        for (auto& item : LaunchInventory::list(fake.roots))
            if (item.url == url) return item;
        ADD_FAILURE() << "not listed: " << url;
        return {};
    }

    LaunchdTree fake;
    std::string agent;
};

TEST_F(StartupModelTest, StartsEmptyWithoutAMessage) {
    StartupModel model(fake.roots);
    EXPECT_TRUE(model.items().empty());
    EXPECT_TRUE(model.message().isNull());
    EXPECT_FALSE(model.hasMessage());
}

TEST_F(StartupModelTest, AssigningItemsNotifies) {
    StartupModel model(fake.roots);
    Emissions itemsChanged(&model, &StartupModel::itemsChanged);
    // Assigning through the Qt property system must emit itemsChanged exactly once, and the labels
    // come out sorted.
    model.setProperty("items", QVariant::fromValue(LaunchInventory::list(fake.roots)));
    EXPECT_EQ(itemsChanged.count, 1);
    EXPECT_EQ(labelsOf(model.items()),
              (std::vector<std::string>{"com.example.global", "com.example.other", "com.example.sync.agent"}));
}

TEST_F(StartupModelTest, ASuccessSaysWhereTheFileWentAndReloadsTheList) {
    fake.fakeLaunchctl(1);  // launchctl's own failure is not the request's
    StartupModel model(fake.roots);
    // The items are loaded before the counters exist, so only the disable's own emissions are
    // counted.
    model.setItems(LaunchInventory::list(fake.roots));
    Emissions itemsChanged(&model, &StartupModel::itemsChanged);
    Emissions messageChanged(&model, &StartupModel::messageChanged);

    // One call must trash the file, reload the list and set the message, with each signal emitted
    // once.
    model.disable(listed(agent));

    // The label, not the display name ("Example · sync agent").
    EXPECT_EQ(model.message(), text("« com.example.sync.agent » désactivé. Son fichier est dans la Corbeille "
                                    "si vous voulez le restaurer."));
    EXPECT_EQ(labelsOf(model.items()), (std::vector<std::string>{"com.example.global", "com.example.other"}));
    EXPECT_EQ(messageChanged.count, 1);
    EXPECT_EQ(itemsChanged.count, 1);
    EXPECT_EQ(fake.trashNames(), std::vector<std::string>{"agent.plist"});
}

TEST_F(StartupModelTest, AFailureIsReportedAndTheListStays) {
    StartupModel model(fake.roots);
    model.setItems(LaunchInventory::list(fake.roots));
    LaunchItem item = listed(agent);
    // Removing the file makes the trash fail; calling FS::trash here captures the exact reason
    // that the model is expected to quote after its prefix.
    fs::remove(agent);
    std::string reason;
    try {
        FS::trash(agent, fake.roots);
    } catch (const FS::Error& error) {
        reason = error.what();
    }
    ASSERT_FALSE(reason.empty());
    Emissions itemsChanged(&model, &StartupModel::itemsChanged);

    model.disable(item);

    EXPECT_EQ(model.message(), text("Impossible de désactiver « com.example.sync.agent » : ") + QString::fromStdString(reason));
    EXPECT_EQ(model.items().size(), 3u);
    // A failure keeps all three items and emits no itemsChanged.
    EXPECT_EQ(itemsChanged.count, 0);
}

TEST_F(StartupModelTest, TheLatestResultReplacesTheMessageAndARefreshKeepsIt) {
    StartupModel model(fake.roots);
    // A forged item outside the launch folders is refused as a protected location, with its url
    // given as the reason.
    LaunchItem forged;
    forged.url = fake.tree.path("home/Documents/x.plist");
    // The label carries %1 and %2, so the expectation fails if those markers get filled in while
    // the message is built; the label must appear as given.
    forged.label = "50%1 %2";
    model.disable(forged);
    EXPECT_EQ(model.message(), text("Impossible de désactiver « 50%1 %2 » : Emplacement protégé : ") +
                                   QString::fromStdString(forged.url));

    // A later success replaces the failure message, and a refresh through setItems leaves the
    // message unchanged.
    model.disable(listed(agent));
    QString success = model.message();
    EXPECT_TRUE(success.startsWith(text("« com.example.sync.agent » désactivé.")));
    model.setItems(LaunchInventory::list(fake.roots));
    EXPECT_EQ(model.message(), success);
}

} // namespace
