/*
 * Builds the start screen as one column: a greeting over a wrapped pitch, the scan orb, a centred
 * row of three figure chips, and the Full Disk Access notice at the foot. The orb runs the `scan`
 * callback it is handed. The greeting and the chips' values are filled by refresh, which runs once
 * at the end of construction and again on each disk, memory or last-clean signal from the monitor.
 * Each refresh reads `now_` again, so the greeting follows the hour.
 */
#include "ui/pages/smartscan/start_screen.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtMath>

#include "core/files/fs.h"
#include "models/monitor/system_monitor.h"
#include "ui/components/full_disk_access_banner.h"
#include "ui/pages/smartscan/scan_orb.h"
#include "ui/pages/smartscan/smart_scan_texts.h"
#include "ui/pages/smartscan/stat_chip.h"
#include "ui/pages/smartscan/text_views.h"
#include "ui/theme/fonts.h"
#include "ui/theme/labels.h"
#include "ui/theme/palette.h"

namespace Texts = SmartScanTexts;

StartScreen::StartScreen(SystemMonitor& monitor, std::function<void()> scan, std::function<Date()> now,
                         QWidget* parent)
    : QWidget(parent), monitor_(monitor), now_(std::move(now)) {
    auto* column = new QVBoxLayout(this);
    // The notice keeps 20 points below it; without it the figures keep the same margin.
    column->setContentsMargins(40, 0, 40, 20);
    column->setSpacing(30);
    // The only stretch in the column, above the greeting.
    column->addStretch(1);

    auto* welcome = new QVBoxLayout;
    welcome->setSpacing(10);
    // Given a first text here; the refresh at the end of construction sets it again from a new
    // reading of the clock.
    greeting_ = new GreetingLabel(Texts::greeting(Texts::localHour(now_())), Fonts::rounded(34, QFont::Bold), this);
    welcome->addWidget(greeting_, 0, Qt::AlignHCenter);
    const QString pitch =
        QStringLiteral("Analysez tout votre Mac en un clic : fichiers inutiles, Corbeille, démarrage et mémoire.");
    QLabel* intro = Labels::make(pitch, Fonts::system(15), Palette::textDim(), this);
    intro->setWordWrap(true);
    intro->setAlignment(Qt::AlignHCenter);
    // At most 460 points wide, and as tall as its lines at that width.
    const int introWidth = std::min(460, qCeil(QFontMetricsF(intro->font()).horizontalAdvance(pitch)) + 2);
    // A fixed size keeps the layout from squeezing the text into more lines than heightForWidth
    // allowed for.
    intro->setFixedSize(introWidth, intro->heightForWidth(introWidth));
    welcome->addWidget(intro, 0, Qt::AlignHCenter);
    column->addLayout(welcome);

    orb_ = new ScanOrb(std::move(scan), this);
    column->addWidget(orb_, 0, Qt::AlignHCenter);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(14);
    // A stretch on each side of the chips centres the row.
    chips->addStretch(1);
    // Each value is left empty until refresh fills it.
    disk_ = new StatChip(QStringLiteral("internaldrive"), QStringLiteral("Disque"), QString(), Palette::rgb(0xFF8A3D), this);
    memory_ = new StatChip(QStringLiteral("memorychip"), QStringLiteral("Mémoire"), QString(), Palette::rgb(0x35D3FF), this);
    lastCleaned_ = new StatChip(QStringLiteral("sparkles"), QStringLiteral("Dernier nettoyage"), QString(),
                                Palette::rgb(0x1ED6A8), this);
    for (StatChip* chip : {disk_, memory_, lastCleaned_}) chips->addWidget(chip, 0, Qt::AlignVCenter);
    chips->addStretch(1);
    column->addLayout(chips);

    // Whether access is granted is read once, when the screen is built.
    banner_ = new FullDiskAccessBanner(FS::hasFullDiskAccess(), this);
    column->addWidget(banner_);

    // The figures follow every refresh of the monitor.
    for (auto changed : {&SystemMonitor::diskFreeChanged, &SystemMonitor::memoryChanged,
                         &SystemMonitor::lastCleanedChanged})
        connect(&monitor_, changed, this, &StartScreen::refresh);
    refresh();
}

QString StartScreen::greeting() const { return greeting_->text(); }

void StartScreen::refresh() {
    // One reading of the clock serves both the greeting and the age of the last clean, so the two
    // agree.
    const Date now = now_();
    greeting_->setText(Texts::greeting(Texts::localHour(now)));
    disk_->setValue(Texts::bytes(monitor_.diskFree()) + QStringLiteral(" libres"));
    memory_->setValue(Texts::memoryPercent(monitor_.memory()) + QStringLiteral(" % utilisée"));
    lastCleaned_->setValue(Texts::lastCleaned(monitor_.lastCleaned(), now));
}
