/*
 * Checks the three Boolean preferences over the shared settings store, which is cleared before
 * each test. It covers defaults for unwritten keys, signals only on real changes, persistence, and
 * ignoring a settings folder owned by another user. Preferences is one shared instance for all
 * tests, so each recorder's context object bounds its connection.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>
#include <vector>

#include "models/common/settings.h"
#include "models/preferences/preferences.h"
#include "support/fake_owners.h"

namespace {

// Records the values a Boolean change signal carries.
struct Recorder {
    template <typename Signal>
    Recorder(Preferences& prefs, Signal signal) {
        // Connecting through context ends the connection when the recorder is destroyed, so the
        // shared instance never calls a gone recorder.
        QObject::connect(&prefs, signal, &context, [this](bool value) { values.push_back(value); });
    }
    QObject context;
    std::vector<bool> values;
};

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { Settings::open()->clear(); }
    Preferences& prefs = Preferences::shared();
};

} // namespace

TEST_F(PreferencesTest, KeysNeverWrittenReadAsTheirDefaults) {
    EXPECT_TRUE(prefs.showMenuBarExtra());
    // Nothing has been written, so each flag reads its default and the menu-bar flag reports
    // itself unstored.
    EXPECT_FALSE(prefs.showMenuBarExtraIsStored());
    EXPECT_TRUE(prefs.menuBarShowsFree());
    EXPECT_FALSE(prefs.didOnboard());
}

TEST_F(PreferencesTest, WritingTheDefaultStillStoresIt) {
    Recorder changed(prefs, &Preferences::showMenuBarExtraChanged);
    // Writing a value equal to the default marks the key stored but emits nothing, since the value
    // read does not move.
    prefs.setShowMenuBarExtra(true);
    EXPECT_TRUE(prefs.showMenuBarExtraIsStored());
    EXPECT_TRUE(changed.values.empty());
}

TEST_F(PreferencesTest, EachFlagSignalsOnlyRealChangesAndPersists) {
    struct Flag {
        const char* key;
        bool (Preferences::*read)() const;
        void (Preferences::*write)(bool);
        void (Preferences::*signal)(bool);
        bool fallback;
    };
    const Flag flags[] = {
        {Settings::showMenuBarExtra, &Preferences::showMenuBarExtra, &Preferences::setShowMenuBarExtra,
         &Preferences::showMenuBarExtraChanged, true},
        {Settings::menuBarShowsFree, &Preferences::menuBarShowsFree, &Preferences::setMenuBarShowsFree,
         &Preferences::menuBarShowsFreeChanged, true},
        {Settings::didOnboard, &Preferences::didOnboard, &Preferences::setDidOnboard,
         &Preferences::didOnboardChanged, false},
    };
    // Writing the non-default twice emits once. The store returns it even when asked with the
    // default as fallback, and writing the default back emits again.
    for (const auto& f : flags) {
        Recorder changed(prefs, f.signal);
        (prefs.*f.write)(!f.fallback);
        (prefs.*f.write)(!f.fallback);
        EXPECT_EQ((prefs.*f.read)(), !f.fallback) << f.key;
        EXPECT_EQ(Settings::flag(f.key, f.fallback), !f.fallback) << f.key;
        EXPECT_EQ(changed.values, std::vector<bool>{!f.fallback}) << f.key;
        (prefs.*f.write)(f.fallback);
        EXPECT_EQ(changed.values, (std::vector<bool>{!f.fallback, f.fallback})) << f.key;
    }
}

TEST_F(PreferencesTest, AStoredNonBooleanReadsAsTheDefaultButCountsAsStored) {
    // A stored string that is not a Boolean reads as the default true, yet it still counts as
    // stored.
    Settings::open()->setValue(Settings::showMenuBarExtra, "peut-être");
    EXPECT_TRUE(prefs.showMenuBarExtra());
    EXPECT_TRUE(prefs.showMenuBarExtraIsStored());
}

namespace {

// The settings folder handed to another user for the time of a test, then given back.
class ForeignSettingsFolder {
public:
    // The folder comes from the settings file's own path. Handing it back in the destructor
    // restores it even when an assertion ends the test early.
    ForeignSettingsFolder() : folder_(QFileInfo(Settings::open()->fileName()).absolutePath().toStdString()) {
        given_ = FakeOwners::give(folder_, FakeOwners::other);
    }
    ~ForeignSettingsFolder() { FakeOwners::give(folder_, ::getuid()); }
    bool given() const { return given_; }

private:
    std::string folder_;
    bool given_ = false;
};

QByteArray settingsFileBytes() {
    QFile file(Settings::open()->fileName());
    // An unreadable file reads as empty, which the foreign-folder test rejects before comparing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(PreferencesTest, TheFolderJudgedIsTheOneTheSettingsLiveIn) {
    EXPECT_EQ(QFileInfo(Settings::open()->fileName()).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Tessora");
    EXPECT_TRUE(Settings::usable());
}

// Another user may change the settings folder: what it holds is not read, nothing is written.
TEST_F(PreferencesTest, SettingsInAFolderOfAnotherUserAreNeitherReadNorWritten) {
    if (!FakeOwners::canGiveAway()) GTEST_SKIP() << "giving a folder to another user needs root";
    prefs.setDidOnboard(true);
    prefs.setShowMenuBarExtra(false);
    const QByteArray before = settingsFileBytes();
    ASSERT_FALSE(before.isEmpty());

    ForeignSettingsFolder foreign;
    ASSERT_TRUE(foreign.given());
    // Once the folder is another user's, stored values are ignored. Both flags read their
    // defaults, none counts as stored, and a write leaves the file's bytes unchanged.
    EXPECT_FALSE(Settings::usable());
    EXPECT_FALSE(prefs.didOnboard());
    EXPECT_TRUE(prefs.showMenuBarExtra());
    EXPECT_FALSE(prefs.showMenuBarExtraIsStored());
    prefs.setMenuBarShowsFree(false);
    EXPECT_EQ(settingsFileBytes(), before);
}
