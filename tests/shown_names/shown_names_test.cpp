// A name that someone else chose reads the same wherever it is shown: on one line, in reading
// order, odd bytes as a replacement character. Each surface is built as its page builds it and
// read back from its widgets: the drawn line of each label, the texts of the rows of each list,
// the tooltips.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTextDocument>
#include <functional>
#include <memory>

#include "core/finders/duplicate_group.h"
#include "models/duplicates/duplicates_model.h"
#include "support/settle.h"
#include "ui/components/elided_label.h"
#include "ui/components/report_banner.h"
#include "ui/gauges/fitted_label.h"
#include "ui/menubar/top_app_row.h"
#include "ui/components/confirm_dialog.h"
#include "ui/components/reason_lines.h"
#include "ui/pages/cleanup/category_group.h"
#include "ui/pages/cleanup/item_row.h"
#include "ui/pages/duplicates/duplicate_list.h"
#include "ui/pages/duplicates/duplicates_texts.h"
#include "ui/pages/largefiles/file_table.h"
#include "ui/pages/largefiles/file_table_model.h"
#include "ui/pages/performance/app_usage_row.h"
#include "ui/pages/performance/memory_view.h"
#include "ui/pages/smartscan/result_tile.h"
#include "ui/pages/smartscan/smart_scan_texts.h"
#include "ui/pages/startup/launch_item_row.h"
#include "ui/pages/startup/startup_view.h"
#include "ui/pages/startup/wrapping_label.h"
#include "ui/pages/uninstaller/app_heading.h"
#include "ui/pages/uninstaller/app_list_model.h"
#include "ui/pages/uninstaller/leftover_row.h"
#include "ui/pages/uninstaller/uninstaller_view.h"

namespace {

const std::string home = "/home/alice";

// The name of each case, as it lies on disk or in a process table, and as it must read.
struct Name {
    // Label of the case, used only in the trace of a failing check.
    const char* what;
    std::string raw;
    QString shown;
};
// Each case pairs a raw name with its expected reading: line break and tab become one space, the
// case named right-to-left override loses that character, and the invalid-UTF-8 byte becomes the
// replacement character.
const Name names[] = {
    {"line break", "Mail\nrapport.txt", QStringLiteral("Mail rapport.txt")},
    {"tab", "Mail\trapport.txt", QStringLiteral("Mail rapport.txt")},
    {"right-to-left override", "Mail\xE2\x80\xAEtxt.exe", QStringLiteral("Mailtxt.exe")},
    {"invalid UTF-8", "Mail\xFFrapport.txt", QStringLiteral("Mail\uFFFDrapport.txt")},
};

// Plain text of a tooltip, which may be written as rich text.
QString plain(const QString& text) {
    // Text that does not look like markup is returned as it stands, so a name is never
    // reinterpreted as HTML.
    if (!Qt::mightBeRichText(text)) return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// Every line the user can read in `root`: window titles, labels as drawn, buttons, rows of lists,
// tooltips.
QStringList shownLines(QWidget* root) {
    QStringList texts;
    // Splitting at line breaks means a name that still holds one ends up across two entries, and
    // then no entry contains the expected one-line form.
    auto add = [&texts](const QString& text) { texts += plain(text).split(QLatin1Char('\n')); };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren leaves out the root itself, and the root may be the window whose title names
    // the thing.
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        add(widget->toolTip());
        // Only top-level widgets carry a window title the user sees.
        if (widget->isWindow()) add(widget->windowTitle());
        if (auto* line = qobject_cast<ElidedLabel*>(widget)) {
            add(line->shownText());
            // What its tooltip says once the layout cuts it short.
            const int width = line->width();
            // Shrinking to the minimum width forces the label to elide, which is when it carries
            // the full name as a tooltip; the width is restored afterwards so the rest of the
            // layout is unchanged.
            line->resize(line->minimumSizeHint().width(), line->height());
            add(line->toolTip());
            line->resize(width, line->height());
        }
        if (auto* label = qobject_cast<QLabel*>(widget)) add(label->text());
        if (auto* label = qobject_cast<FittedLabel*>(widget)) add(label->text());
        if (auto* label = qobject_cast<WrappingLabel*>(widget)) add(label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text());
        // For a view, what is read is its model's cells, not its widgets: both the display and
        // tooltip text of every row and column.
        if (auto* list = qobject_cast<QAbstractItemView*>(widget)) {
            const QAbstractItemModel* rows = list->model();
            // A view without a model has a null model(), and the guard skips it.
            for (int row = 0; rows && row < rows->rowCount(); ++row)
                for (int column = 0; column < rows->columnCount(); ++column)
                    for (int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)})
                        add(rows->index(row, column).data(role).toString());
        }
    }
    return texts;
}

// One place where a name is shown; build lays out that place around the raw name and hands back
// the widget that owns it.
struct Surface {
    const char* where;
    // Takes the raw name and returns the top widget; everything it shows must be among that widget
    // and its children.
    std::function<std::unique_ptr<QWidget>(const std::string& name)> build;
};

// A running application that carries the name in its name, id and path. isMine is set so it counts
// as one of the user's own, with one pid and 2 GB resident.
AppUsage application(const std::string& name) {
    AppUsage app;
    app.id = "/Applications/" + name + ".app";
    app.name = name;
    app.appPath = app.id;
    app.rss = 2'000'000'000;
    app.pids = {90001};
    app.isMine = true;
    return app;
}

// The panel's row of the application `name`, its quit asked for or not.
std::unique_ptr<QWidget> topAppRow(const std::string& name, bool quitAsked) {
    auto row = std::make_unique<TopAppRow>();
    // The same application is shown each time; only whether its quit confirmation is up changes.
    row->display(application(name), true, quitAsked);
    return row;
}

InstalledApp installed(const std::string& name) {
    InstalledApp app;
    app.url = "/Applications/" + name + ".app";
    app.name = name;
    app.bundleID = "com.example." + name;
    // The version also carries the name, so any field of the app that a surface shows is tested.
    app.version = name;
    return app;
}

// The question a page asks about one named thing, as its dialog shows it.
std::unique_ptr<QWidget> question(const QString& title) {
    // Message and action are fixed; only the title carries the name.
    return std::make_unique<ConfirmDialog>(title, QStringLiteral("Message."), QStringLiteral("Action"), ConfirmDialog::reversible);
}

// Lines that name places left out, as a page shows them.
std::unique_ptr<QWidget> reasons(const std::vector<std::string>& lines) {
    auto shown = std::make_unique<ReasonLines>();
    shown->setLines(lines);
    return shown;
}

// The startup page with its question about a job of the user's, open.
std::unique_ptr<StartupView> askingToDisable(const std::string& name) {
    // Every desktop hook does nothing and the icon lookup returns an empty icon, so the page
    // touches nothing outside the test.
    const StartupDesktop desktop {[](const std::string&) {}, [](const QString&) {}, [](const std::string&) { return QIcon(); }};
    auto page = std::make_unique<StartupView>(SystemRoots::forHome(home), desktop);
    LaunchItem item;
    // Not in the user's job folder: disabling it fails, naming the place.
    item.url = home + "/Documents/" + name + ".plist";
    item.label = name;
    item.scope = LaunchItem::Scope::user;
    // Asking to disable opens the page's confirmation dialog for this item.
    page->requestDisable(item);
    return page;
}

// A list of the page's rows, alone in a window.
template <typename List>
std::unique_ptr<QWidget> hosted(List* list) {
    // The list is made the child of a plain host, which the returned pointer owns, so the list is
    // deleted with it.
    auto host = std::make_unique<QWidget>();
    list->setParent(host.get());
    // A fixed size gives the view room to lay out its rows and columns.
    list->resize(700, 300);
    return host;
}

const Surface surfaces[] = {
    {"junk page item",
     [](const std::string& name) -> std::unique_ptr<QWidget> {
         CleanItem item;
         item.url = home + "/Library/Caches/" + name;
         item.size = 5000;
         return std::make_unique<ItemRow>(item);
     }},
    {"large-files table, its name and folder columns",
     [](const std::string& name) {
         auto* table = new FileTable;
         // The name is used both as a folder and as the file in it, below home, so both the name
         // column and the folder column hold it.
         table->rows()->setEntries({FileEntry {home + "/" + name + "/" + name, 600'000'000, std::nullopt}}, home);
         return hosted(table);
     }},
    {"duplicates list",
     [](const std::string& name) {
         auto host = std::make_unique<QWidget>();
         DuplicatesModel::Services services;
         // The search ignores its arguments and returns one group of two 5000-byte files: one file
         // bears the name, and the other lies in a folder bearing it.
         services.search = [name](const std::string&, std::int64_t, const std::function<void(const std::string&)>&,
                                  const SystemRoots&, const finders::StopCheck&, const DuplicateFinder::LeftOutReport&) {
             return std::vector<DuplicateGroup> {
                 DuplicateGroup {"g", 5000, {FileEntry {home + "/a/" + name, 5000, std::nullopt},
                                             FileEntry {home + "/" + name + "/b", 5000, std::nullopt}}}};
         };
         auto* model = new DuplicatesModel(services, host.get());
         auto* list = new DuplicateList(*model, host.get());
         list->resize(700, 300);
         // The scan delivers its result asynchronously; settle() lets it arrive before the list is
         // read.
         model->scan();
         settle();
         return host;
     }},
    {"uninstaller list",
     [](const std::string& name) {
         auto* list = new QListView;
         // The model is owned by the list, and the list by the host that hosted() returns.
         auto* rows = new UninstallerPage::AppListModel(list);
         rows->setApps({installed(name)});
         list->setModel(rows);
         return hosted(list);
     }},
    {"uninstaller heading",
     [](const std::string& name) {
         auto heading = std::make_unique<UninstallerPage::AppHeading>();
         heading->showApp(installed(name));
         return heading;
     }},
    {"uninstaller leftover",
     [](const std::string& name) {
         return std::make_unique<UninstallerPage::LeftoverRow>(Leftover {home + "/Library/Caches/" + name, 5000}, home);
     }},
    {"startup list",
     [](const std::string& name) {
         LaunchItem item;
         // Only the label carries the name; the path and program are plain, so any odd reading
         // comes from the label.
         item.url = home + "/Library/LaunchAgents/odd.plist";
         item.label = name;
         item.program = "/usr/local/bin/odd";
         const StartupDesktop desktop {[](const std::string&) {}, [](const QString&) {}, [](const std::string&) { return QIcon(); }};
         return std::make_unique<LaunchItemRow>(item, Qt::blue, [] {}, desktop);
     }},
    {"performance process row",
     [](const std::string& name) {
         return std::make_unique<AppUsageRow>(application(name), 2'000'000'000, Qt::blue, [] {},
                                              [](const std::string&) { return QIcon(); });
     }},
    {"menu-bar top apps", [](const std::string& name) { return topAppRow(name, false); }},
    {"smart-scan memory result",
     [](const std::string& name) {
         // Empty memory figures; only the application, and so its name, matters here.
         const auto tile = SmartScanTexts::memoryTile(MemoryStats {}, application(name));
         return std::make_unique<ResultTile>(Module::smartScan, QStringLiteral("Mémoire"), tile.value, tile.detail);
     }},
    {"clean report failure lines",
     [](const std::string& name) {
         CleanReport report;
         // A failure line whose subject is the name, in the "name : reason" form the banner shows.
         report.errors = {name + " : Opération non permise"};
         return std::make_unique<ReportBanner>(report);
     }},
    {"clean report failure naming a protected place",
     [](const std::string& name) {
         CleanReport report;
         // Here the name is the last part of a protected path inside the reason, not the subject.
         report.errors = {"a : Emplacement protégé : " + home + "/" + name};
         return std::make_unique<ReportBanner>(report);
     }},
    {"smart-scan report reasons",
     [](const std::string& name) {
         CleanReport report;
         report.count = 3;
         report.errors = {name + " : Opération non permise"};
         auto sentence = std::make_unique<QLabel>(SmartScanTexts::reportSentence(report));
         // The sentence gives only the count; the tooltip built from the details is where the
         // failure line holding the name appears.
         sentence->setToolTip(ReportBanner::toolTipFor(SmartScanTexts::reportDetails(report)));
         return sentence;
     }},
    {"uninstaller question",
     [](const std::string& name) {
         const InstalledApp app = installed(name);
         return question(UninstallerView::uninstallQuestion(&app));
     }},
    {"performance quit question", [](const std::string& name) { return question(MemoryView::quitQuestion(application(name))); }},
    {"menu-bar quit confirmation", [](const std::string& name) { return topAppRow(name, true); }},
    {"startup question",
     [](const std::string& name) -> std::unique_ptr<QWidget> {
         std::unique_ptr<StartupView> page = askingToDisable(name);
         // The dialog alone, kept when the page goes.
         ConfirmDialog* dialog = page->confirmation();
         // The dialog is a child of the page, and Qt deletes children with their parent; detaching
         // it first keeps it alive when the page's pointer goes out of scope.
         dialog->setParent(nullptr);
         return std::unique_ptr<QWidget>(dialog);
     }},
    {"startup failure message",
     [](const std::string& name) -> std::unique_ptr<QWidget> {
         std::unique_ptr<StartupView> page = askingToDisable(name);
         // Confirming makes the disable fail, because the file is outside the user's job folder;
         // settle() lets the failure message appear on the page, and the page as a whole is
         // returned.
         page->confirmation()->actionButton()->click();
         settle();
         return page;
     }},
    {"junk page places left out",
     [](const std::string& name) {
         CleanCategory category;
         category.id = "caches";
         category.title = "Caches";
         // A skipped place written with a tilde home and its reason, in the form the category
         // shows.
         category.skipped = {"~/Library/Caches/" + name + " : un autre utilisateur peut modifier ce dossier"};
         return std::make_unique<CategoryGroup>(category);
     }},
    {"duplicates page files left out",
     [](const std::string& name) {
         // One file left out inside a folder bearing the name, given relative to home.
         return reasons(DuplicatesTexts::leftOutLines({{home + "/" + name + "/a.bin", "Non comparé, illisible"}}, home));
     }},
};

TEST(ShownNames, EverySurfaceShowsANameOnOneLineInReadingOrder) {
    for (const Surface& surface : surfaces) {
        for (const Name& name : names) {
            SCOPED_TRACE(std::string(surface.where) + ", " + name.what);
            std::unique_ptr<QWidget> shown = surface.build(name.raw);
            // At least 700 by 40, so a label has room and is not cut short by a size that is too
            // small.
            shown->resize(std::max(shown->sizeHint().width(), 700), std::max(shown->sizeHint().height(), 40));
            shown->show();
            // Showing and processing events lets layouts run, so elided labels draw what they
            // would on screen.
            QApplication::processEvents();
            const QStringList lines = shownLines(shown.get());
            // The expected reading must appear whole within some single shown line.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return line.contains(name.shown); }))
                << "read: " << lines.join(QStringLiteral(" | ")).toStdString();
            for (const QString& line : lines) {
                // No line may keep any of these layout characters, whichever case it came from.
                for (QChar layout : {QChar('\t'), QChar('\r'), QChar(0x202E), QChar(0x2028)})
                    EXPECT_FALSE(line.contains(layout)) << line.toStdString();
                // The replacement character is allowed only for the case whose raw name holds the
                // invalid byte; elsewhere it would mean a control character was turned into a
                // broken byte instead of being replaced or removed.
                if (name.raw.find('\xFF') == std::string::npos)
                    EXPECT_FALSE(line.contains(QChar(0xFFFD))) << "a control character read as a broken byte: " << line.toStdString();
            }
        }
    }
}

} // namespace
