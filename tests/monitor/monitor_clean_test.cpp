/*
 * Tests the monitor's slow measures of junk and Trash, its quick clean, Trash emptying and the
 * stored last-clean date, all in the fixture's temporary home. Each test lays out files with tree,
 * makes a monitor on fake sources and triggers one action. It then calls settle, so background
 * jobs and their deliveries finish before reports, figures and counted signals are checked. A
 * Trash entry is written as an item under files/ plus a matching .trashinfo under info/.
 */
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <chrono>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/files/fs.h"
#include "models/monitor/last_cleaned_store.h"
#include "monitor_fixture.h"
#include "support/fake_owners.h"
#include "support/stuck_trash_entry.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::system_clock;

class MonitorCleanTest : public MonitorTest {
protected:
    // Caches and logs in the fake home; returns their total on-disk size.
    std::int64_t layOutJunk() {
        // Makes three top-level items: one cache folder and two files. The return sums FS::size of
        // each item where it sits in Caches or Logs, and the browser folder is measured whole.
        const std::string a = tree.fileOfSize("home/Library/Caches/com.example.browser/data.bin", 40'000);
        const std::string b = tree.fileOfSize("home/Library/Caches/Spotify", 9'000);
        const std::string c = tree.fileOfSize("home/Library/Logs/app.log", 3'000);
        return FS::size(tree.path("home/Library/Caches/com.example.browser")) + FS::size(b) + FS::size(c);
    }

    // The .trashinfo our own Trash writes next to an entry.
    void trashInfoFor(const std::string& name) {
        tree.file("home/.local/share/Trash/info/" + name + ".trashinfo",
                  "[Trash Info]\nPath=/tmp/" + name + "\nDeletionDate=2024-05-01T10:00:00\n");
    }

    // Writes the info half first, then a file of `bytes` bytes under files/, and returns that
    // file's path.
    std::string trashEntry(const std::string& name, std::size_t bytes) {
        trashInfoFor(name);
        return tree.fileOfSize("home/.local/share/Trash/files/" + name, bytes);
    }

    std::string trashFiles() const { return roots.trashFiles(); }
    std::string trashInfo() const { return roots.trashInfo(); }
};

// Counts direct children only. A missing or unreadable folder counts 0 instead of throwing,
// because the error_code overload is used and the loop stops once ec is set.
std::size_t entriesIn(const std::string& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); ++it) ++n;
    return n;
}

// The folder dossier has no .trashinfo, yet it still counts as an entry, so trashEntries is 2. The
// size covers at least 20,000 + 7,000 = 27,000 bytes.
TEST_F(MonitorCleanTest, SlowRefreshMeasuresJunkAndTrash) {
    const std::int64_t junk = layOutJunk();
    trashEntry("vieux.pdf", 20'000);
    tree.fileOfSize("home/.local/share/Trash/files/dossier/a.bin", 7'000);
    auto monitor = makeMonitor();
    countSignals(*monitor);

    monitor->refreshSlow();
    // refreshSlow returns before it measures, so junkSize is still unset right after the call;
    // each size signal fires once, when the background result lands.
    EXPECT_FALSE(monitor->junkSize()) << "measured in the background";
    settle();
    ASSERT_TRUE(monitor->junkSize());
    EXPECT_EQ(*monitor->junkSize(), junk);
    ASSERT_TRUE(monitor->trashSize());
    EXPECT_EQ(*monitor->trashSize(), FS::size(trashFiles()));
    EXPECT_GE(*monitor->trashSize(), 27'000);
    EXPECT_EQ(monitor->trashEntries(), 2);
    EXPECT_EQ(emitted["junkSize"], 1);
    EXPECT_EQ(emitted["trashSize"], 1);
}

// A home with no Trash folder at all must measure 0 rather than nullopt, and a score of 100 shows
// that empty junk does not lower it.
TEST_F(MonitorCleanTest, AHomeWithoutJunkOrTrashMeasuresZeroNotAbsent) {
    ASSERT_FALSE(fs::exists(roots.trashDir));
    auto monitor = makeMonitor();
    monitor->refreshSlow();
    settle();
    EXPECT_EQ(monitor->junkSize(), std::optional<std::int64_t>(0));
    EXPECT_EQ(monitor->trashSize(), std::optional<std::int64_t>(0));
    EXPECT_EQ(monitor->trashEntries(), 0);
    EXPECT_EQ(monitor->healthScore(), 100) << "junk of 0 bytes costs nothing";
}

// Two entries of zero bytes: the size is 0 but the count is 2, and emptying must still clear both
// files/ and info/.
TEST_F(MonitorCleanTest, ATrashOfEntriesThatHoldNothingWeighsZeroButIsNotEmpty) {
    trashEntry("vide.txt", 0);
    trashInfoFor("dossier vide");
    tree.dir("home/.local/share/Trash/files/dossier vide");
    auto monitor = makeMonitor();
    countSignals(*monitor);

    monitor->refreshSlow();
    settle();
    EXPECT_EQ(monitor->trashSize(), std::optional<std::int64_t>(0));
    EXPECT_EQ(monitor->trashEntries(), 2);
    EXPECT_EQ(emitted["trashSize"], 1) << "the entries are announced with the size";

    monitor->emptyTrash();
    settle();
    EXPECT_EQ(entriesIn(trashFiles()), 0u);
    EXPECT_EQ(entriesIn(trashInfo()), 0u);
    EXPECT_EQ(monitor->trashEntries(), 0);
}

// The second quickClean arrives while the first still runs and is ignored. quickCleaning turns on
// and off once, so its signal count is 2 and one report is published.
TEST_F(MonitorCleanTest, QuickCleanPressedTwiceRunsOneCleanIntoTheTrash) {
    const std::int64_t junk = layOutJunk();
    auto monitor = makeMonitor();
    countSignals(*monitor);
    const auto before = system_clock::now();

    monitor->quickClean();
    EXPECT_TRUE(monitor->quickCleaning());
    monitor->quickClean();
    settle();
    const auto after = system_clock::now();

    EXPECT_FALSE(monitor->quickCleaning());
    EXPECT_EQ(emitted["quickCleaning"], 2) << "on, then off: one clean";
    EXPECT_EQ(emitted["lastQuickReport"], 1);
    ASSERT_TRUE(monitor->lastQuickReport());
    // The three top-level items from layOutJunk give a count of 3, and freed equals their summed
    // size.
    EXPECT_EQ(monitor->lastQuickReport()->count, 3);
    EXPECT_EQ(monitor->lastQuickReport()->freed, junk);
    EXPECT_TRUE(monitor->lastQuickReport()->errors.empty());

    // Everything went to the fake Trash, nothing was deleted.
    EXPECT_EQ(entriesIn(tree.path("home/Library/Caches")), 0u);
    EXPECT_EQ(entriesIn(tree.path("home/Library/Logs")), 0u);
    // The browser folder moves whole, keeping data.bin inside it; each moved item gets its own
    // .trashinfo, hence three info files.
    EXPECT_TRUE(fs::exists(trashFiles() + "/com.example.browser/data.bin"));
    EXPECT_TRUE(fs::exists(trashFiles() + "/Spotify"));
    EXPECT_TRUE(fs::exists(trashFiles() + "/app.log"));
    EXPECT_EQ(entriesIn(trashInfo()), 3u);

    // Stamped, refreshed fast and slow.
    ASSERT_TRUE(monitor->lastCleaned());
    // The stamp must fall between before and after; the one-millisecond slack allows for Date
    // holding milliseconds while system_clock may be finer.
    EXPECT_GE(*monitor->lastCleaned(), before - std::chrono::milliseconds(1));
    EXPECT_LE(*monitor->lastCleaned(), after);
    // A single disk read shows the clean ran one fast refresh. Junk at 0 and a Trash at least as
    // large as the junk show that the slow refresh ran after the move.
    EXPECT_EQ(machine->diskReadCount(), 1);
    EXPECT_EQ(monitor->junkSize(), std::optional<std::int64_t>(0));
    ASSERT_TRUE(monitor->trashSize());
    EXPECT_GE(*monitor->trashSize(), junk);
}

TEST_F(MonitorCleanTest, QuickCleanCanRunAgainOnceFinished) {
    layOutJunk();
    auto monitor = makeMonitor();
    monitor->quickClean();
    settle();
    tree.fileOfSize("home/Library/Caches/new-cache", 5'000);
    monitor->quickClean();
    settle();
    ASSERT_TRUE(monitor->lastQuickReport());
    EXPECT_EQ(monitor->lastQuickReport()->count, 1);
}

TEST_F(MonitorCleanTest, AQuickCleanThatFailsForEveryItemReportsEachAndIsNoClean) {
    const std::int64_t junk = layOutJunk();
    // With a plain file where the files/ folder should be, no item can be moved, so all three
    // fail.
    tree.file("home/.local/share/Trash/files", "not a folder");  // a Trash that cannot take anything
    auto monitor = makeMonitor();
    countSignals(*monitor);

    monitor->quickClean();
    settle();
    ASSERT_TRUE(monitor->lastQuickReport());
    const CleanReport& report = *monitor->lastQuickReport();
    EXPECT_EQ(report.count, 0);
    EXPECT_EQ(report.freed, 0);
    ASSERT_EQ(report.errors.size(), 3u) << "one line per item";
    EXPECT_TRUE(report.errors[0].starts_with("com.example.browser : ")) << report.errors[0];
    // failureSentence counts the failed items, 3 here, in the French wording the interface shows.
    EXPECT_EQ(report.failureSentence(), "3 élément(s) n'ont pas pu être supprimés.");

    // With a count of 0 no date is stamped: the property, its signal and the settings key are all
    // left unchanged, yet the sizes are still measured again.
    EXPECT_FALSE(monitor->lastCleaned()) << "nothing was cleaned";
    EXPECT_EQ(emitted["lastCleaned"], 0);
    EXPECT_FALSE(Settings::open()->contains(Settings::lastCleaned));
    EXPECT_EQ(monitor->junkSize(), std::optional<std::int64_t>(junk)) << "refreshed: the junk is still there";
    EXPECT_TRUE(fs::exists(tree.path("home/Library/Logs/app.log")));
}

// markCleaned stores the date as a QDateTime under Settings::lastCleaned. Converting it back to
// milliseconds must give the same Date, and a fresh monitor must load it when constructed.
TEST_F(MonitorCleanTest, LastCleanedIsStoredAndReadBackByTheNextMonitor) {
    auto monitor = makeMonitor();
    monitor->markCleaned();
    ASSERT_TRUE(monitor->lastCleaned());
    const QVariant stored = Settings::open()->value(Settings::lastCleaned);
    ASSERT_EQ(stored.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(Date(std::chrono::milliseconds(stored.toDateTime().toMSecsSinceEpoch())), *monitor->lastCleaned());
    EXPECT_EQ(makeMonitor()->lastCleaned(), monitor->lastCleaned());
}

// Only a QDateTime value counts as a last clean; a string, a plain number or a missing key all
// read as none.
TEST_F(MonitorCleanTest, OnlyAStoredDateIsTakenAsTheLastClean) {
    const QDateTime may = QDateTime(QDate(2024, 5, 1), QTime(10, 30), QTimeZone::utc());
    struct Case {
        const char* what;
        QVariant stored;
        bool present;
    };
    for (const Case& c : {Case {"a date", may, true}, Case {"a string", QString("2024-05-01T10:30:00"), false},
                          Case {"a number", 1714559400, false}, Case {"nothing", QVariant(), false}}) {
        auto settings = Settings::open();
        if (c.stored.isValid())
            settings->setValue(Settings::lastCleaned, c.stored);
        else
            settings->remove(Settings::lastCleaned);
        // The handle is released before makeMonitor, so the monitor reads the settings only after
        // this write.
        settings.reset();
        const auto lastCleaned = makeMonitor()->lastCleaned();
        EXPECT_EQ(lastCleaned.has_value(), c.present) << c.what;
        if (c.present && lastCleaned) {
            EXPECT_EQ(*lastCleaned, Date(std::chrono::milliseconds(may.toMSecsSinceEpoch()))) << c.what;
        }
    }
}

// Four entries: a file, a folder with a nested file, a hidden file and a symlink. A count of 4
// shows the link is one entry, and outside surviving shows its target is not followed.
TEST_F(MonitorCleanTest, EmptyTrashDeletesEveryEntryWithItsInfoThenRefreshes) {
    trashEntry("rapport.pdf", 12'000);
    trashInfoFor("photos");
    tree.fileOfSize("home/.local/share/Trash/files/photos/2023/a.jpg", 30'000);
    tree.file("home/.local/share/Trash/files/.cache-cachée", "x");
    // A link in the Trash goes alone: the folder it points to is not the Trash's.
    const std::string outside = tree.fileOfSize("ailleurs/important.txt", 5'000);
    tree.symlink("home/.local/share/Trash/files/lien", tree.path("ailleurs"));
    auto monitor = makeMonitor();
    countSignals(*monitor);

    monitor->emptyTrash();
    settle();
    EXPECT_EQ(entriesIn(trashFiles()), 0u);
    EXPECT_EQ(entriesIn(trashInfo()), 0u);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_EQ(monitor->trashSize(), std::optional<std::int64_t>(0));
    // One disk read: the emptying ends with a fast refresh, alongside the slow one that sets
    // trashSize to 0.
    EXPECT_EQ(machine->diskReadCount(), 1);
    EXPECT_EQ(emitted["lastCleaned"], 0) << "emptying the Trash is not a junk clean";
    EXPECT_FALSE(monitor->lastCleaned());
    ASSERT_TRUE(monitor->lastTrashReport());
    EXPECT_EQ(monitor->lastTrashReport()->count, 4);
    EXPECT_TRUE(monitor->lastTrashReport()->errors.empty());
    EXPECT_EQ(emitted["lastTrashReport"], 1);
}

TEST_F(MonitorCleanTest, AnEmptyingThatLeavesAnEntryReportsItWithItsReason) {
    trashEntry("rapport.pdf", 12'000);
    // StuckTrashEntry tries to make an entry that cannot be deleted; where the setup cannot, the
    // test is skipped.
    StuckTrashEntry stuck(tree, "verrou");
    if (!stuck.stuck()) GTEST_SKIP() << "an entry root cannot delete needs a mounted volume";
    auto monitor = makeMonitor();
    countSignals(*monitor);
    // The report is published before the figures are measured again, so that they agree.
    std::vector<std::string> order;
    QObject::connect(monitor.get(), &SystemMonitor::lastTrashReportChanged, [&] { order.push_back("report"); });
    QObject::connect(monitor.get(), &SystemMonitor::trashSizeChanged, [&] { order.push_back("trashSize"); });

    monitor->emptyTrash();
    settle();
    ASSERT_TRUE(monitor->lastTrashReport());
    const CleanReport& report = *monitor->lastTrashReport();
    EXPECT_EQ(report.count, 1);
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_TRUE(report.errors[0].starts_with("verrou : ")) << report.errors[0];
    EXPECT_GT(report.errors[0].size(), std::string("verrou : ").size()) << "the system's reason follows the name";
    EXPECT_FALSE(fs::exists(trashFiles() + "/rapport.pdf"));
    EXPECT_TRUE(fs::exists(trashFiles() + "/verrou"));
    // The entry that stayed keeps its info file, so it is still a complete Trash entry.
    EXPECT_TRUE(fs::exists(trashInfo() + "/verrou.trashinfo"));
    EXPECT_EQ(order, (std::vector<std::string>{"report", "trashSize"}));
    EXPECT_EQ(emitted["lastCleaned"], 0);
}

TEST_F(MonitorCleanTest, EmptyTrashLeavesProtectedEntries) {
    // A home that lies inside the Trash is an entry that is protected: it must stay.
    SystemRoots odd = roots;
    odd.trashDir = tree.path("Trash");
    odd.home = tree.dir("Trash/files/moi");
    tree.file("Trash/files/moi/notes.txt", "à garder");
    tree.file("Trash/info/moi.trashinfo", "[Trash Info]\n");
    tree.file("Trash/files/autre", "x");
    tree.file("Trash/info/autre.trashinfo", "[Trash Info]\n");
    // Built directly on the odd roots, because makeMonitor would use the fixture's roots.
    SystemMonitor monitor(fakeSources(machine, odd));

    monitor.emptyTrash();
    settle();
    EXPECT_TRUE(fs::exists(tree.path("Trash/files/moi/notes.txt")));
    EXPECT_TRUE(fs::exists(tree.path("Trash/info/moi.trashinfo")));
    EXPECT_FALSE(fs::exists(tree.path("Trash/files/autre")));
    EXPECT_FALSE(fs::exists(tree.path("Trash/info/autre.trashinfo")));
}

} // namespace

// Another user may change the settings folder: the last clean kept there is neither read nor
// written.
TEST_F(MonitorCleanTest, ALastCleanInASettingsFolderOfAnotherUserIsNeitherReadNorStored) {
    // Declared outside the anonymous namespace. It is skipped unless this process may hand a
    // folder to another user.
    if (!FakeOwners::canGiveAway()) GTEST_SKIP() << "giving a folder to another user needs root";
    // A first date is stored while the folder is still ours, so the file has content and load
    // succeeds before the owner changes.
    LastCleaned::store(Date(std::chrono::milliseconds(1714559400000)));
    const QString file = Settings::open()->fileName();
    const std::string folder = QFileInfo(file).absolutePath().toStdString();
    auto bytes = [&] {
        QFile settings(file);
        return settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray();
    };
    // bytes reads the whole settings file, or nothing if it cannot be opened. Equal contents
    // before and after show the second store wrote nothing.
    const QByteArray before = bytes();
    ASSERT_TRUE(LastCleaned::load());

    ASSERT_TRUE(FakeOwners::give(folder, FakeOwners::other));
    const std::optional<Date> read = LastCleaned::load();
    LastCleaned::store(Date(std::chrono::milliseconds(1714559500000)));
    const QByteArray after = bytes();
    // Ownership goes back before the expectations, so the folder is returned even when one of them
    // fails.
    ASSERT_TRUE(FakeOwners::give(folder, ::getuid()));

    EXPECT_FALSE(read);
    EXPECT_EQ(after, before);
}
