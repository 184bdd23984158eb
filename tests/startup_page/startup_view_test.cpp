// The startup page on a fake home and system root: what it lists, the two sections, the rows,
// and disabling a job through the confirmation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "launchd/launchd_fixture.h"
#include "support/tab_round.h"
#include "models/startup/startup_model.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/elided_label.h"
#include "ui/components/empty_state.h"
#include "ui/components/page_header.h"
#include "ui/components/slim_scroll_bar.h"
#include "ui/components/symbol_button.h"
#include "ui/pages/startup/capsule_text.h"
#include "ui/pages/startup/launch_item_icon.h"
#include "ui/pages/startup/launch_item_row.h"
#include "ui/pages/startup/startup_message_banner.h"
#include "ui/pages/startup/startup_section_header.h"
#include "ui/pages/startup/startup_view.h"
#include "ui/theme/button_label.h"
#include "ui/theme/module_environment.h"
#include "ui/theme/palette.h"
#include "ui/theme/symbol_view.h"

namespace {

namespace fs = std::filesystem;

// Builds expected strings from UTF-8 literals with accents and typographic marks.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Records what the page asks of the desktop instead of reaching a file manager.
struct FakeDesktop {
    std::vector<std::string> revealed;
    std::vector<QString> opened;
    std::vector<std::string> iconsAsked;

    // The lambdas capture this, so the FakeDesktop must outlive the page; as a fixture member it
    // does, because the fixture's destructor deletes the page first.
    StartupDesktop services() {
        StartupDesktop desktop;
        desktop.reveal = [this](const std::string& path) { revealed.push_back(path); };
        desktop.openUrl = [this](const QString& url) { opened.push_back(url); };
        // Records the path and returns a 32 by 32 red picture, so a row has a real icon to show.
        desktop.fileIcon = [this](const std::string& path) {
            iconsAsked.push_back(path);
            QPixmap picture(32, 32);
            picture.fill(Qt::red);
            return QIcon(picture);
        };
        return desktop;
    }
};

class StartupViewTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so the page goes while fake and
    // desktop, which its callbacks use, still exist; sending DeferredDelete events then destroys
    // objects scheduled with deleteLater before the next test.
    ~StartupViewTest() override {
        host.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The page as the main window hosts it, on the module's backdrop; shown unless asked not to.
    StartupView* page(Module module = Module::startup, bool show = true) {
        // Each call builds a new host, and assigning it deletes the previous host and its page, so
        // a test can open the page again from scratch; the module is set on the host before the
        // page exists.
        host = std::make_unique<QWidget>();
        Theme::setModule(host.get(), module);
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new StartupView(fake.roots, desktop.services(), host.get());
        layout->addWidget(view);
        // A fixed 883 by 730 area, which 30 rows overflow and 2 rows do not.
        host->resize(883, 730);
        if (show) host->show();
        return view;
    }

    // A job file whose "RunAtLoad" and program are given.
    std::string job(const std::string& folder, const std::string& name, const std::string& label, bool atLoad = false,
                    const std::string& program = "/usr/local/bin/tool") {
        // Writes a plist with Label, Program and RunAtLoad and returns its path; RunAtLoad decides
        // the row's start badge, and Program decides whether an app icon is looked up.
        return fake.write(folder, name,
                          plistXml("<key>Label</key><string>" + label + "</string><key>Program</key><string>" +
                                   program + "</string><key>RunAtLoad</key>" + (atLoad ? "<true/>" : "<false/>")));
    }

    // Labels in the order the page shows its rows.
    static std::vector<std::string> rowLabels(const StartupView* view) {
        std::vector<std::string> labels;
        for (auto* row : view->rows()) labels.push_back(row->item().label);
        return labels;
    }

    // Finds the row showing label; a missing row fails the test and gives nullptr, which callers
    // check with ASSERT_NE.
    static LaunchItemRow* rowFor(const StartupView* view, const std::string& label) {
        for (auto* row : view->rows())
            if (row->item().label == label) return row;
        ADD_FAILURE() << "no row for " << label;
        return nullptr;
    }

    LaunchdTree fake;
    FakeDesktop desktop;
    std::unique_ptr<QWidget> host;
};

TEST_F(StartupViewTest, ListsTheJobsEachTimeThePageIsShown) {
    job(fake.userAgents, "a.plist", "com.example.a");
    // Built hidden: nothing is listed until the page is shown.
    StartupView* view = page(Module::startup, false);
    EXPECT_TRUE(view->model().items().empty());

    host->show();
    EXPECT_EQ(rowLabels(view), std::vector<std::string>{"com.example.a"});

    // A job added while the page is shown appears only after the page is hidden and shown again.
    job(fake.userAgents, "b.plist", "com.example.b");
    host->hide();
    host->show();
    EXPECT_EQ(rowLabels(view), (std::vector<std::string>{"com.example.a", "com.example.b"}));
}

TEST_F(StartupViewTest, GroupsTheUserJobsFirstEachUnderItsCount) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> jobs;  // folder (0 user, 1 global, 2 daemon), label
        std::vector<QString> sections;
        std::vector<int> counts;
        std::vector<std::string> rows;
    };
    const QString mine = text("Vos services"), all = text("Pour tout le Mac");
    const std::vector<Case> cases = {
        {"only system-wide jobs", {{1, "com.b.global"}, {2, "com.a.daemon"}}, {all}, {2}, {"com.a.daemon", "com.b.global"}},
        {"only user jobs", {{0, "com.example.one"}}, {mine}, {1}, {"com.example.one"}},
        {"both, sorted by label within each section",
         {{2, "com.a.daemon"}, {0, "com.z.user"}, {1, "com.c.global"}, {0, "com.b.user"}},
         {mine, all},
         {2, 2},
         {"com.b.user", "com.z.user", "com.a.daemon", "com.c.global"}},
    };
    // Each case uses a fresh tree, points the fixture's roots at it and builds a new page, so no
    // case sees another case's jobs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchdTree tree;
        fake.roots = tree.roots;
        // Index 0, 1 or 2 of a job picks one of these folders; the file names count up, so none
        // collide.
        const std::string folders[] = {tree.userAgents, tree.globalAgents, tree.daemons};
        int n = 0;
        for (const auto& [folder, label] : c.jobs) tree.job(folders[folder], std::to_string(n++) + ".plist", label);

        StartupView* view = page();
        std::vector<QString> titles;
        std::vector<int> counts;
        for (auto* section : view->sections()) {
            titles.push_back(section->title());
            // The count is shown as text; toInt turns it back into a number for the comparison.
            counts.push_back(section->countText().toInt());
        }
        // User jobs form the first section, and global agents and daemons share the second; within
        // each section rows are sorted by label, e.g. com.a.daemon before com.c.global.
        EXPECT_EQ(titles, c.sections);
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(rowLabels(view), c.rows);
        EXPECT_FALSE(view->emptyState()->isVisible());
        EXPECT_TRUE(view->list()->isVisible());
    }
}

TEST_F(StartupViewTest, ALongListScrollsWithTheSlimBarOfThePagesOverItsMargin) {
    std::vector<int> rightEdges;  // of the first row, with a few jobs and with many
    // The second pass rewrites j0 and j1 under the same names and adds 28 more, so exactly 30 jobs
    // are listed.
    for (const int count : {2, 30}) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i)
            job(fake.userAgents, "j" + std::to_string(i) + ".plist", "com.example.j" + std::to_string(i));
        StartupView* view = page();
        ASSERT_EQ(view->rows().size(), std::size_t(count));
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();  // the rows, the column, the bar
        // The slim bar is found by its object name; the list's own vertical bar must stay hidden
        // in both passes.
        auto* bar = view->list()->findChild<QScrollBar*>(SlimScrollBar::floatingName);
        ASSERT_NE(bar, nullptr) << "the classic bar, with its arrows";
        // 30 rows overflow the page and show the bar, 2 rows do not.
        EXPECT_EQ(bar->isVisible(), count > 2);
        EXPECT_FALSE(view->list()->verticalScrollBar()->isVisible());
        const LaunchItemRow* first = view->rows().front();
        rightEdges.push_back(first->mapTo(view, QPoint(first->width(), 0)).x());
        if (bar->isVisible()) {
            // The bar starts at or right of the first row's right edge, so it lies over the margin
            // and not over the rows.
            EXPECT_GE(bar->mapTo(view, QPoint(0, 0)).x(), rightEdges.back()) << "clear of the rows";
        }
    }
    // Equal right edges with and without the bar show that the bar takes no width from the rows.
    EXPECT_EQ(rightEdges[0], rightEdges[1]) << "the rows keep their width";
}

TEST_F(StartupViewTest, SectionsSayWhoTheJobsBelongTo) {
    job(fake.userAgents, "u.plist", "com.example.user");
    job(fake.daemons, "d.plist", "com.example.daemon");
    auto sections = page()->sections();
    ASSERT_EQ(sections.size(), 2u);
    // Each section's caption says who installed its jobs.
    EXPECT_EQ(sections[0]->caption(), text("Lancés pour votre compte, vous pouvez les désactiver."));
    EXPECT_EQ(sections[1]->caption(), text("Installés par des applis avec votre mot de passe administrateur."));
}

TEST_F(StartupViewTest, ShowsThePlaceholderWhenNothingIsListed) {
    // The second pass adds jobs labelled com.apple.* to the same tree; they are not listed, so the
    // placeholder stays.
    for (bool appleOnly : {false, true}) {
        SCOPED_TRACE(appleOnly ? "only the system's own jobs" : "no job at all");
        if (appleOnly) {
            job(fake.userAgents, "apple.plist", "com.apple.user");
            job(fake.daemons, "appled.plist", "com.apple.daemon");
        }
        StartupView* view = page();
        EXPECT_TRUE(view->emptyState()->isVisible());
        // The placeholder takes the list's place.
        EXPECT_FALSE(view->list()->isVisible());
        EXPECT_EQ(view->emptyState()->icon(), "power");
        EXPECT_EQ(view->emptyState()->title(), "Aucun service tiers");
        EXPECT_EQ(view->emptyState()->message(),
                  text("Aucune appli tierce ne lance de service au démarrage. Les applis ouvertes à la connexion se "
                       "gèrent dans Réglages Système."));
    }
}

TEST_F(StartupViewTest, HeaderLeadsToTheLoginItemsAndRefreshes) {
    StartupView* view = page();
    EXPECT_EQ(view->header()->title(), text("Démarrage"));
    EXPECT_EQ(view->header()->subtitle(), text("Ce qui se lance en arrière-plan avec votre Mac."));
    EXPECT_EQ(view->loginItemsButton()->text(), text("Ouverture à la connexion…"));
    EXPECT_EQ(view->refreshButton()->text(), "Actualiser");
    EXPECT_EQ(ButtonLabel::symbol(view->refreshButton()), "arrow.clockwise");

    // The login items button only calls the desktop's openUrl service, which the fake records.
    view->loginItemsButton()->click();
    EXPECT_EQ(desktop.opened, std::vector<QString>{"x-apple.systempreferences:com.apple.LoginItems-Settings.extension"});

    // A job added after the page was built stays out of the list until Actualiser is pressed,
    // which also hides the placeholder.
    job(fake.globalAgents, "new.plist", "com.example.new");
    EXPECT_TRUE(view->rows().empty());
    view->refreshButton()->click();
    EXPECT_EQ(rowLabels(view), std::vector<std::string>{"com.example.new"});
    EXPECT_TRUE(view->emptyState()->isHidden());
}

TEST_F(StartupViewTest, RowsShowWhatEachScopeAllows) {
    struct Case {
        const char* label;
        const std::string* folder;
        const char* symbol;
        bool canDisable;
    };
    // One job per folder: only the user agent gets a Désactiver button; the global agent and the
    // daemon get a lock with a tooltip, and the daemon a different gear symbol.
    const Case cases[] = {
        {"com.example.user", &fake.userAgents, "gearshape.fill", true},
        {"com.example.global", &fake.globalAgents, "gearshape.fill", false},
        {"com.example.daemon", &fake.daemons, "gearshape.2.fill", false},
    };
    for (const Case& c : cases) job(*c.folder, std::string(c.label) + ".plist", c.label);
    StartupView* view = page();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LaunchItemRow* row = rowFor(view, c.label);
        ASSERT_NE(row, nullptr);
        // None of these programs lies in an app bundle, so each row shows a symbol and not a file
        // icon.
        EXPECT_FALSE(row->icon()->showsFileIcon());
        EXPECT_EQ(row->icon()->symbol(), c.symbol);
        EXPECT_EQ(row->disableButton() != nullptr, c.canDisable);
        EXPECT_EQ(row->lock() != nullptr, !c.canDisable);
        if (c.canDisable) {
            EXPECT_EQ(row->disableButton()->text(), text("Désactiver"));
        } else {
            EXPECT_EQ(row->lock()->symbol(), "lock.fill");
            EXPECT_EQ(row->lock()->toolTip(), text("Installé pour tout le Mac : à retirer depuis le Finder avec un mot "
                                                   "de passe administrateur."));
        }
    }
}

TEST_F(StartupViewTest, RowsNameTheJobAndSayWhenItStarts) {
    // One job starts at load, the other on demand.
    job(fake.userAgents, "sync.plist", "com.example.sync.agent", true);
    job(fake.userAgents, "helper.plist", "plainlabel", false);
    StartupView* view = page();

    LaunchItemRow* sync = rowFor(view, "com.example.sync.agent");
    ASSERT_NE(sync, nullptr);
    // The display name comes from the label: here com.example.sync.agent loses com, capitalises
    // example and puts a middle dot before the rest, which is joined with spaces; a label without
    // dots is shown as it is.
    EXPECT_EQ(sync->nameLabel()->text(), text("Example · sync agent"));
    EXPECT_EQ(sync->labelLabel()->text(), "com.example.sync.agent");
    const QColor accent = Module(Module::startup).accent();
    EXPECT_EQ(sync->color(), accent);
    // A job that starts at load gets the module's accent on a 22% accent fill; a job on demand
    // gets dim text on an 8% white fill.
    EXPECT_EQ(sync->startBadge()->text(), text("Au démarrage"));
    EXPECT_EQ(sync->startBadge()->textColor(), accent);
    EXPECT_EQ(sync->startBadge()->fill(), Palette::withOpacity(accent, 0.22));

    LaunchItemRow* helper = rowFor(view, "plainlabel");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->nameLabel()->text(), "plainlabel");
    EXPECT_EQ(helper->startBadge()->text(), text("À la demande"));
    EXPECT_EQ(helper->startBadge()->textColor(), Palette::textDim());
    EXPECT_EQ(helper->startBadge()->fill(), Palette::withOpacity(Qt::white, 0.08));
}

TEST_F(StartupViewTest, RowsTakeTheAccentOfTheModuleTheyAreDrawnFor) {
    job(fake.userAgents, "a.plist", "com.example.a", true);
    // The row takes its colour from the host's module and follows it when the module changes after
    // the page is built.
    StartupView* view = page(Module::cleanup);
    EXPECT_EQ(view->rows().at(0)->color(), Module(Module::cleanup).accent());
    Theme::setModule(host.get(), Module::startup);
    EXPECT_EQ(view->rows().at(0)->color(), Module(Module::startup).accent());
}

TEST_F(StartupViewTest, AJobInsideAnApplicationShowsItsIconWhileTheBundleExists) {
    // An app bundle with a display name in its Info.plist, and a job whose program lies inside
    // that bundle.
    fake.tree.file("Applications/Foo.app/Contents/Info.plist",
                   plistXml("<key>CFBundleName</key><string>Foo Sync</string>"));
    const std::string program = fake.tree.path("Applications/Foo.app/Contents/MacOS/foo");
    job(fake.userAgents, "foo.plist", "com.foo.agent", false, program);

    StartupView* view = page();
    LaunchItemRow* row = rowFor(view, "com.foo.agent");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->icon()->showsFileIcon());
    // The icon is asked for once, for the bundle folder rather than the program inside it, and the
    // name comes from CFBundleName.
    EXPECT_EQ(desktop.iconsAsked, std::vector<std::string>{fake.tree.path("Applications/Foo.app")});
    EXPECT_EQ(row->nameLabel()->text(), "Foo Sync");

    // With the bundle gone, a refresh falls back to the gear symbol and to a name that no longer
    // comes from Info.plist.
    fs::remove_all(fake.tree.path("Applications/Foo.app"));
    view->refresh();
    row = rowFor(view, "com.foo.agent");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->icon()->showsFileIcon());
    EXPECT_EQ(row->icon()->symbol(), "gearshape.fill");
    EXPECT_EQ(row->nameLabel()->text(), "Foo");
}

TEST(LaunchItemIcon, FindsTheBundleBeforeTheFirstAppFolder) {
    TempTree tree;
    tree.dir("Outer.app/Contents/Helpers/Inner.app");
    const std::string outer = tree.path("Outer.app");
    // The first .app/ from the left wins, so a helper app nested in Outer.app resolves to
    // Outer.app.
    EXPECT_EQ(LaunchItemIcon::existingBundle(outer + "/Contents/Helpers/Inner.app/Contents/MacOS/x"), outer);
    // A bundle that does not exist gives nullopt.
    EXPECT_EQ(LaunchItemIcon::existingBundle(tree.path("Gone.app/Contents/MacOS/x")), std::nullopt);
    EXPECT_EQ(LaunchItemIcon::existingBundle(outer), std::nullopt);  // no ".app/" in the program
    // The path holds .appx/ and .App/, and neither is .app/ (one is a longer name, the other
    // differs in case), so nothing is found.
    EXPECT_EQ(LaunchItemIcon::existingBundle(outer + "x/.App/y"), std::nullopt);
}

TEST_F(StartupViewTest, RevealButtonShowsTheJobFile) {
    const std::string file = job(fake.daemons, "d.plist", "com.example.daemon");
    LaunchItemRow* row = page()->rows().at(0);
    EXPECT_EQ(row->revealButton()->symbol(), "magnifyingglass");
    EXPECT_EQ(row->revealButton()->toolTip(), "Afficher dans le Finder");
    // The reveal button hands the job file's path to the desktop's reveal service.
    row->revealButton()->click();
    EXPECT_EQ(desktop.revealed, std::vector<std::string>{file});
}

TEST_F(StartupViewTest, RowsFollowThePointer) {
    job(fake.userAgents, "a.plist", "com.example.a");
    LaunchItemRow* row = page()->rows().at(0);
    EXPECT_FALSE(row->hover());
    // Without the pointer over it, the row's disable button sits at 70% opacity; enter and leave
    // events sent straight to the row switch it to full opacity and back.
    EXPECT_DOUBLE_EQ(row->disableButtonOpacity(), 0.7);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(row, &enter);
    EXPECT_TRUE(row->hover());
    EXPECT_DOUBLE_EQ(row->disableButtonOpacity(), 1.0);

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row, &leave);
    EXPECT_FALSE(row->hover());
    EXPECT_DOUBLE_EQ(row->disableButtonOpacity(), 0.7);
}

TEST_F(StartupViewTest, LongLabelsAreShortenedInTheMiddle) {
    // 300 x characters between a known head and a known tail force the label to be shortened.
    const std::string label = "com.example." + std::string(300, 'x') + ".tail";
    job(fake.userAgents, "long.plist", label);
    LaunchItemRow* row = page()->rows().at(0);
    QApplication::processEvents();  // lays the new rows out
    // shownText is what is drawn after shortening; it keeps both ends with U+2026 between them,
    // and the row does not grow past the host.
    const QString shown = row->labelLabel()->shownText();
    EXPECT_TRUE(shown.startsWith("com.example.")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(".tail")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(row->width(), host->width());
}

TEST_F(StartupViewTest, ALabelWithLineBreaksOrBidiControlsShowsOnOneLineInReadingOrder) {
    // The label holds a line feed, a carriage return and U+202E, the right-to-left override; both
    // line breaks become spaces and the override is dropped, in the stored text and in what is
    // drawn.
    job(fake.userAgents, "odd.plist", "odd\nlabel\rhere\u202Egnp.exe");
    LaunchItemRow* row = page()->rows().at(0);
    QApplication::processEvents();
    EXPECT_EQ(row->labelLabel()->text(), "odd label heregnp.exe");
    EXPECT_EQ(row->labelLabel()->shownText(), "odd label heregnp.exe");
}

TEST_F(StartupViewTest, OnlyTheUsersOwnJobsCanBeOfferedForDisabling) {
    fake.fakeLaunchctl(0);
    const std::string file = job(fake.globalAgents, "g.plist", "com.example.global");
    StartupView* view = page();
    // A global agent's row has no disable button, so the request is made directly; it must be
    // refused before any dialog, pending item, launchctl call or file change.
    view->requestDisable(view->rows().at(0)->item());
    EXPECT_EQ(view->confirmation(), nullptr);
    EXPECT_FALSE(view->pending().has_value());
    EXPECT_TRUE(fake.launchctlArguments().empty());
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(StartupViewTest, ConfirmingDisablesTheJobAndSaysSoWithItsLabel) {
    fake.fakeLaunchctl(0);
    const std::string file = job(fake.userAgents, "sync.plist", "com.example.sync.agent", true);
    job(fake.globalAgents, "g.plist", "com.example.global");
    StartupView* view = page();
    EXPECT_TRUE(view->banner()->isHidden());

    // Clicking Désactiver only records the pending item and opens the dialog; nothing changes
    // until the action is confirmed.
    rowFor(view, "com.example.sync.agent")->disableButton()->click();
    ASSERT_TRUE(view->pending().has_value());
    EXPECT_EQ(view->pending()->url, file);
    ConfirmDialog* dialog = view->confirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // The dialog names the job by its display name, while the banner below names it by its label.
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmTitle")->text(), text("Désactiver « Example · sync agent » ?"));
    EXPECT_EQ(dialog->findChild<QLabel*>("confirmMessage")->text(),
              text("Le service est arrêté et son fichier part à la Corbeille. L'appli qui l'a installé peut le "
                   "recréer à son prochain lancement."));
    EXPECT_EQ(dialog->actionButton()->text(), text("Désactiver"));
    EXPECT_EQ(dialog->cancelButton()->text(), "Annuler");

    // Confirming clears the pending item and the dialog, boots the job out of the user's gui
    // domain through launchctl, trashes the file and reloads the list.
    dialog->actionButton()->click();
    EXPECT_FALSE(view->pending().has_value());
    EXPECT_EQ(view->confirmation(), nullptr);
    EXPECT_EQ(fake.launchctlArguments(),
              (std::vector<std::string>{"bootout", "gui/" + std::to_string(fake.roots.uid), file}));
    EXPECT_EQ(fake.trashNames(), std::vector<std::string>{"sync.plist"});
    EXPECT_FALSE(view->banner()->isHidden());
    EXPECT_EQ(view->banner()->text(), text("« com.example.sync.agent » désactivé. Son fichier est dans la Corbeille si "
                                           "vous voulez le restaurer."));
    EXPECT_EQ(rowLabels(view), std::vector<std::string>{"com.example.global"});

    // A refresh keeps the result in view.
    view->refreshButton()->click();
    EXPECT_FALSE(view->banner()->isHidden());
}

TEST_F(StartupViewTest, DismissingTheConfirmationChangesNothing) {
    using Dismiss = std::function<void(ConfirmDialog*)>;
    // Cancel by button or by Escape; both iterations use the same page, so each must leave the
    // page ready for the next click.
    const std::pair<const char*, Dismiss> ways[] = {
        {"Annuler", [](ConfirmDialog* d) { d->cancelButton()->click(); }},
        {"Escape",
         [](ConfirmDialog* d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &escape);
         }},
    };
    const std::string file = job(fake.userAgents, "a.plist", "com.example.a");
    StartupView* view = page();
    for (const auto& [name, dismiss] : ways) {
        SCOPED_TRACE(name);
        view->rows().at(0)->disableButton()->click();
        ASSERT_NE(view->confirmation(), nullptr);
        dismiss(view->confirmation());
        EXPECT_FALSE(view->pending().has_value());
        EXPECT_EQ(view->confirmation(), nullptr);
        EXPECT_TRUE(fs::exists(file));
        EXPECT_TRUE(view->banner()->isHidden());
        EXPECT_EQ(view->rows().size(), 1u);
    }
}

TEST_F(StartupViewTest, AFailedDisableIsReportedAndTheRowStays) {
    const std::string file = job(fake.userAgents, "a.plist", "com.example.a");
    StartupView* view = page();
    fs::remove(file);  // gone between the listing and the confirmation

    view->rows().at(0)->disableButton()->click();
    // Confirming now fails, so the banner shows the failure prefix followed by the reason, and the
    // row stays listed.
    view->confirmation()->actionButton()->click();

    EXPECT_FALSE(view->banner()->isHidden());
    EXPECT_TRUE(view->banner()->text().startsWith(text("Impossible de désactiver « com.example.a » : ")))
        << view->banner()->text().toStdString();
    EXPECT_EQ(rowLabels(view), std::vector<std::string>{"com.example.a"});
}

TEST_F(StartupViewTest, ComingBackStartsWithoutTheBannerAndListsAgain) {
    job(fake.userAgents, "a.plist", "com.example.a");
    job(fake.userAgents, "b.plist", "com.example.b");
    StartupView* first = page();
    first->rows().at(0)->disableButton()->click();
    first->confirmation()->actionButton()->click();
    ASSERT_FALSE(first->banner()->isHidden());

    // page() builds a new host and view and deletes the first; the new model starts with no
    // message, and because a was trashed only b is listed.
    StartupView* again = page();
    EXPECT_TRUE(again->banner()->isHidden());
    EXPECT_FALSE(again->model().hasMessage());
    EXPECT_EQ(rowLabels(again), std::vector<std::string>{"com.example.b"});
}

} // namespace

TEST_F(StartupViewTest, EveryTabStopOfTheListShowsTheFocus) {
    job(fake.userAgents, "a.plist", "com.example.a", true);
    job(fake.globalAgents, "b.plist", "com.example.b");
    page();
    host->activateWindow();
    // The walk needs the window active, so the test stops if activation never happens.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // Walks every tab stop of the page and expects more than two of them, none invisible, none
    // clipped out of view and none left unreached.
    const TabRound::Round round = TabRound::walk(*host);
    EXPECT_GT(round.stops.size(), 2u);
    EXPECT_EQ(round.invisible, std::vector<std::string>{});
    EXPECT_EQ(round.clipped, std::vector<std::string>{});
    EXPECT_EQ(round.unreached, std::vector<std::string>{});
}
