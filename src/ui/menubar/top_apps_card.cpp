#include "ui/menubar/top_apps_card.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <unistd.h>

#include "models/monitor/system_monitor.h"
#include "ui/menubar/menu_bar_figures.h"
#include "ui/components/symbol_button.h"
#include "ui/menubar/top_app_row.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

TopAppsCard::TopAppsCard(SystemMonitor& monitor, QuitApp quitApp, std::function<void()> afterQuit, QWidget* parent)
    : RoundedPanel(14, Palette::card(), Palette::cardStroke(), parent),
      monitor_(monitor),
      quitApp_(std::move(quitApp)),
      afterQuit_(std::move(afterQuit)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    QFont heading = Fonts::system(10, QFont::DemiBold);
    heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.7);
    column->addWidget(Labels::make(QStringLiteral("APPLIS LES PLUS GOURMANDES"), heading, Palette::textFaint(), this));

    // The rows are kept and refilled: the list is republished every two seconds, and a row
    // rebuilt under the pointer would lose the click being made on it.
    for (int i = 0; i < shownApps; ++i) {
        auto* row = new TopAppRow(this);
        connect(row, &TopAppRow::armed, this, [this, row] { arm(row->app().id); });
        connect(row, &TopAppRow::confirmed, this, [this, row] { confirm(row->app()); });
        // The row is as tall as its buttons and ends with them: their rings show over the card.
        for (QWidget* button : {static_cast<QWidget*>(row->crossButton()), static_cast<QWidget*>(row->quitButton())})
            FocusRing::drawOver(button, this);
        column->addWidget(row);
        rows_.push_back(row);
    }
    column->addStretch(1);

    display();
    connect(&monitor_, &SystemMonitor::topAppsChanged, this, &TopAppsCard::display);
}

void TopAppsCard::display() {
    const std::vector<AppUsage>& apps = monitor_.topApps();
    const pid_t own = ::getpid();
    for (int i = 0; i < rows_.size(); ++i) {
        TopAppRow* row = rows_[i];
        if (std::size_t(i) >= apps.size()) {
            row->hide();
            continue;
        }
        const AppUsage& app = apps[std::size_t(i)];
        row->display(app, MenuBarFigures::canQuit(app, own), confirmQuit_ == app.id);
        row->show();
    }
}

void TopAppsCard::arm(const std::string& id) {
    confirmQuit_ = id;
    display();
}

void TopAppsCard::disarm() {
    confirmQuit_.reset();
    display();
}

void TopAppsCard::confirm(const AppUsage& app) {
    // The row's application as shown when the button was pressed; its own quit signals none of
    // this program's processes and nothing outside the user's own.
    if (quitApp_) quitApp_(app);
    confirmQuit_.reset();
    display();
    if (afterQuit_) afterQuit_();
}

QVector<TopAppRow*> TopAppsCard::shownRows() const {
    QVector<TopAppRow*> shown;
    for (TopAppRow* row : rows_)
        if (!row->isHidden()) shown.push_back(row);
    return shown;
}
