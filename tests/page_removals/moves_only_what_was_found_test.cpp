// Every page that moves what its search found moves that object and nothing else. When another
// object took an item's name since the search (a copy of it, or a link to another user's file),
// or keeps trading places with it while the move runs, that newcomer stays where it is, the
// item's failure is reported, and the other user's file is untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "apps/mac_layout.h"
#include "core/launchd/launch_inventory.h"
#include "models/cleanup/cache_model.h"
#include "models/duplicates/duplicates_model.h"
#include "models/largefiles/large_files_model.h"
#include "models/startup/startup_model.h"
#include "support/flipper.h"
#include "support/settle.h"

namespace {

// A fake Mac with an empty Trash, and a file of another user's.
struct Machine {
    MacLayout mac;
    std::string victim = mac.tree.file("victim/thesis.tex", "thesis");
    Machine() {
        mac.tree.dir("home/.local/share/Trash/files");
        mac.tree.dir("home/.local/share/Trash/info");
    }
};

// What a page's search found, and the page's move of it.
struct Found {
    std::string item;
    std::function<CleanReport()> move;
};

struct Mover {
    const char* page;
    std::function<Found(Machine&)> search;  // lays out what the page finds and searches
    const char* reasonWhenReplaced;         // after the item's name and " : "
};

Found cachesToClean(Machine& machine) {
    const std::string item = machine.mac.libraryFolder("Caches/com.example.browser", 40'000);
    auto model = std::make_shared<CacheModel>(machine.mac.roots);
    model->scan();
    settle(3);
    return {item, [model] {
                model->clean();
                settle(3);
                return model->report().value_or(CleanReport{});
            }};
}

Found largeFileToMove(Machine& machine) {
    const std::string item = machine.mac.tree.fileOfSize("home/Movies/film.mov", 1'200'000);
    auto model = std::make_shared<LargeFilesModel>(machine.mac.roots);
    model->setRoot(machine.mac.tree.path("home/Movies"));
    model->setMinSizeMB(1);
    model->scan();
    settle(3);
    return {item, [model, item] {
                model->setSelection({item});
                model->trashSelected();
                return model->report().value_or(CleanReport{});
            }};
}

Found copyToMove(Machine& machine) {
    machine.mac.tree.fileOfSize("home/Downloads/photo.jpg", 20'000, 'p');
    machine.mac.tree.fileOfSize("home/Downloads/Copies/photo.jpg", 20'000, 'p');
    auto model = std::make_shared<DuplicatesModel>(DuplicatesModel::Services{machine.mac.roots, {}});
    model->setRoot(machine.mac.tree.path("home/Downloads"));
    model->setMinSizeKB(10);
    model->scan();
    settle(3);
    model->selectCopies();
    const std::string item = model->selection().size() == 1 ? *model->selection().begin() : std::string();
    return {item, [model] {
                model->trashSelected();
                return model->report().value_or(CleanReport{});
            }};
}

// The startup page reports in one line; its failure, "Impossible de désactiver « label » : " and
// the reason, is told here as a report's line for the file.
CleanReport reportOfDisable(const StartupModel& model, const std::string& label, const std::string& name) {
    CleanReport report;
    const QString failed = QStringLiteral("Impossible de désactiver « %1 » : ").arg(QString::fromStdString(label));
    if (model.message().startsWith(failed))
        report.errors.push_back(name + " : " + model.message().mid(failed.size()).toStdString());
    else if (!model.message().isNull())
        ++report.count;
    return report;
}

Found jobToDisable(Machine& machine) {
    MacLayout& mac = machine.mac;
    const std::string item = mac.tree.file("home/Library/LaunchAgents/com.example.agent.plist",
                                           plistBytes({{"Label", "com.example.agent"}}, PlistFormat::Xml));
    mac.roots.launchctlCommand = mac.tree.path("launchctl-absent");
    auto model = std::make_shared<StartupModel>(mac.roots);
    model->setItems(LaunchInventory::list(mac.roots));
    const std::string name = item.substr(item.rfind('/') + 1);
    return {item, [model, name] {
                if (model->items().size() != 1) return CleanReport{};
                model->disable(model->items().front());
                return reportOfDisable(*model, "com.example.agent", name);
            }};
}

void PrintTo(const Mover& mover, std::ostream* out) { *out << mover.page; }

platform::NodeId idOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? platform::NodeId{st.st_dev, st.st_ino} : platform::NodeId{};
}

std::vector<platform::NodeId> trashed(const Machine& machine) {
    std::vector<platform::NodeId> ids;
    for (const auto& entry : std::filesystem::directory_iterator(machine.mac.roots.trashFiles()))
        ids.push_back(idOf(entry.path()));
    return ids;
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class MovesOnlyWhatWasFound : public ::testing::TestWithParam<Mover> {};

TEST_P(MovesOnlyWhatWasFound, ANewcomerAtTheItemsNameStaysAndTheItemsFailureIsReported) {
    struct Case {
        const char* situation;
        bool link;    // the newcomer: a link to the other user's file, else a copy of the item
        bool racing;  // it trades places with the item over and over during the move, else once before
    };
    const Case cases[] = {
        {"a copy took the name", false, false},
        {"a link to another user's file took the name", true, false},
        {"a copy trades places with it while it moves", false, true},
        {"a link to another user's file trades places with it while it moves", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        const int tries = c.racing ? 60 : 1;
        for (int i = 0; i < tries; ++i) {
            Machine machine;
            const Found found = GetParam().search(machine);
            ASSERT_FALSE(found.item.empty()) << "the search found nothing to move";
            const platform::NodeId item = idOf(found.item);
            const std::string newcomer = found.item + ".new";
            if (c.link) std::filesystem::create_symlink(machine.victim, newcomer);
            else std::filesystem::copy(found.item, newcomer, std::filesystem::copy_options::recursive);
            const platform::NodeId other = idOf(newcomer);
            const std::string name = found.item.substr(found.item.rfind('/') + 1);

            if (!c.racing) {
                std::filesystem::rename(found.item, found.item + ".away");
                std::filesystem::rename(newcomer, found.item);
                const CleanReport report = found.move();
                EXPECT_EQ(report.count, 0);
                EXPECT_EQ(report.errors, std::vector<std::string>{name + " : " + GetParam().reasonWhenReplaced});
                EXPECT_EQ(idOf(found.item), other);
                EXPECT_EQ(idOf(found.item + ".away"), item);
                EXPECT_TRUE(trashed(machine).empty());
            } else {
                CleanReport report;
                {
                    Flipper flipper(found.item, newcomer);
                    report = found.move();
                }
                EXPECT_EQ(report.count + std::int64_t(report.errors.size()), 1) << i;
                for (const platform::NodeId& id : trashed(machine)) EXPECT_EQ(id, item) << i;
                EXPECT_TRUE(idOf(found.item) == other || idOf(newcomer) == other) << i;
            }
            EXPECT_EQ(readText(machine.victim), "thesis");
            if (HasFailure()) return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryPage, MovesOnlyWhatWasFound,
    ::testing::Values(Mover{"JunkClean", cachesToClean, "Un autre élément a pris sa place depuis qu'il a été trouvé"},
                      Mover{"LargeFilesMove", largeFileToMove, "Le fichier a changé depuis la recherche"},
                      Mover{"DuplicatesMove", copyToMove, "Le fichier a changé depuis la recherche"},
                      Mover{"StartupDisable", jobToDisable, "Un autre élément a pris sa place depuis qu'il a été trouvé"}),
    [](const auto& info) { return std::string(info.param.page); });

} // namespace
