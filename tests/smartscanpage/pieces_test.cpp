/*
 * Checks the smart-scan page's small widgets one at a time: result tiles, stat chips, the scan
 * orb, the spinning ring and the screen transition. Each test builds one widget, shows it or sends
 * it synthetic mouse and enter events, then reads back its visible state or calls its static
 * timing functions directly. The transition test moves time with a VirtualScheduler, so frame
 * delays are set by the test instead of waited for.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>

#include <set>

#include "support/virtual_scheduler.h"
#include "ui/pages/smartscan/result_tile.h"
#include "ui/pages/smartscan/scan_orb.h"
#include "ui/pages/smartscan/screen_transition.h"
#include "ui/pages/smartscan/spinning_ring.h"
#include "ui/pages/smartscan/stat_chip.h"
#include "ui/components/toggle_switch.h"

namespace {

// Delivers a left press and then a release at a widget-local point through sendEvent, which runs
// the handlers before returning, so a test can check the result on the next line; the release
// reports no buttons held because the button has just gone up.
void clickAt(QWidget* widget, QPoint pos) {
    const QPointF global = widget->mapToGlobal(QPointF(pos));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pos), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace

TEST(ResultTile, ShowsOnlyTheControlsItIsGiven) {
    ResultTile plain(Module::startup, "Démarrage", "0", "Aucun service tiers au démarrage.");
    EXPECT_FALSE(plain.hasSwitch());
    EXPECT_FALSE(plain.hasAction());
    // With no icon name passed, the tile takes its module's symbol.
    EXPECT_EQ(plain.icon(), Module(Module::startup).icon());  // the module's own symbol

    ResultTile trash(Module::duplicates, "Corbeille", "Vide", "…", QStringLiteral("trash.fill"));
    EXPECT_EQ(trash.icon(), "trash.fill");

    int runs = 0;
    std::vector<bool> turned;
    QObject::connect(&trash, &ResultTile::switched, [&](bool on) { turned.push_back(on); });
    // The switch starts off, so the one click below turns it on and switched fires once, with
    // true.
    trash.setSwitch(false);
    trash.setAction("Autoriser l'accès", [&] { ++runs; });
    EXPECT_TRUE(trash.hasSwitch());
    EXPECT_EQ(trash.actionButton()->text(), "Autoriser l'accès");  // verbatim, apostrophe included
    trash.actionButton()->click();
    trash.switchControl()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(turned, std::vector<bool>{true});

    // Showing a state read back from the model is not a user's turn.
    trash.setSwitch(false);
    // Only the user's click is recorded, so the list still holds the single true.
    EXPECT_EQ(turned, std::vector<bool>{true});
    EXPECT_FALSE(trash.switchControl()->isChecked());

    // Passing nullopt and an empty label takes the switch and the button away again.
    trash.setSwitch(std::nullopt);
    trash.setAction(QString());
    EXPECT_FALSE(trash.hasSwitch());
    EXPECT_FALSE(trash.hasAction());
}

TEST(ResultTile, ALongDetailMakesTheTileGrowAndAShortOneKeepsTheButtonAtTheBottom) {
    ResultTile tile(Module::cleanup, "Fichiers inutiles", "127 Ko", "Court.");
    tile.setAction("Voir le détail", [] {});
    const int shortHeight = tile.heightForWidth(300);
    // A short detail does not push past the floor of 201 px, which is 165 plus 18 above and 18
    // below.
    EXPECT_EQ(std::max(shortHeight, tile.minimumHeight()), 165 + 2 * 18);

    tile.resize(300, tile.minimumHeight());
    tile.show();
    QApplication::processEvents();
    // geometry().bottom() is the last row inside the button, so adding 1 gives its lower edge,
    // which must sit exactly 18 px above the tile's bottom.
    EXPECT_EQ(tile.actionButton()->geometry().bottom() + 1, tile.height() - 18);

    // Eight copies make a detail long enough to wrap onto many lines at 300 px.
    tile.setDetail(QString("Une explication bien plus longue que la tuile, ").repeated(8));
    EXPECT_GT(tile.heightForWidth(300), tile.minimumHeight());
}

TEST(StatChip, KeepsALongValueOnOneLine) {
    StatChip chip("sparkles", "Dernier nettoyage", "Jamais", QColor(0x1E, 0xD6, 0xA8));
    const QString longValue = "Il y a 11 mois et quelques jours de plus";
    chip.setValue(longValue);
    chip.show();
    chip.adjustSize();
    QApplication::processEvents();
    // Takes the value label to be the last QLabel child, so this depends on the chip creating it
    // after its title.
    auto* value = chip.findChildren<QLabel*>().last();
    EXPECT_EQ(value->text(), longValue);
    // At least the text's full advance in width and at most one line (with 1 px slack) in height
    // means the value is neither elided nor wrapped.
    EXPECT_GE(value->width(), QFontMetrics(value->font()).horizontalAdvance(longValue));
    EXPECT_LE(value->height(), QFontMetrics(value->font()).height() + 1);

    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* small = new StatChip("internaldrive", "Disque", "1 Go", QColor(0xFF, 0x8A, 0x3D));
    layout->addWidget(small);
    layout->addStretch(1);
    row.resize(600, 100);
    row.show();
    QApplication::processEvents();
    // The stretch takes the spare width, so the chip keeps its own width of 180 px even with a
    // short value.
    EXPECT_EQ(small->width(), 180);  // never narrower
}

TEST(ScanOrb, RunsItsActionWhenPressedInsideItsCircle) {
    int runs = 0;
    ScanOrb orb([&] { ++runs; });
    orb.show();
    // A click counts only inside the drawn circle and not anywhere in the widget's square.
    clickAt(&orb, QPoint(125, 125));
    EXPECT_EQ(runs, 1);
    clickAt(&orb, QPoint(4, 4));  // a corner of the square, outside the halo
    EXPECT_EQ(runs, 1);
}

TEST(ScanOrb, BreathesWhileShownAndStartsFromRestWhenShownAgain) {
    ScanOrb orb([] {});
    EXPECT_FALSE(orb.isBreathing());
    orb.show();
    EXPECT_TRUE(orb.isBreathing());
    orb.hide();
    EXPECT_FALSE(orb.isBreathing());
    // Hiding puts the pulse and the halo back at rest (scale 0.94, opacity 0.9). The exact
    // comparisons expect those values to be restored as they are, not reached by interpolation.
    EXPECT_EQ(orb.pulse(), 0);
    EXPECT_EQ(orb.haloScale(), 0.94);
    EXPECT_EQ(orb.haloOpacity(), 0.9);
    orb.show();
    EXPECT_TRUE(orb.isBreathing());
}

TEST(ScanOrb, BreathesInAFewStepsWithTheSameSwellAndPace) {
    // Rest at the start, fully swollen after 1.8 s, back at rest after 3.6 s.
    const struct {
        qint64 ms;
        qreal pulse;
    } marks[] = {{0, 0}, {900, 0.5}, {1800, 1}, {2700, 0.5}, {3600, 0}, {5400, 1}};
    for (auto mark : marks) EXPECT_DOUBLE_EQ(ScanOrb::pulseAt(mark.ms), mark.pulse) << mark.ms;

    std::set<qreal> steps;
    qreal previous = 0;
    // Samples every millisecond of one breath: the rise up to 1800 ms must never step back, and
    // the set collects how many distinct pulse values there are.
    for (qint64 ms = 0; ms < 3600; ++ms) {
        const qreal pulse = ScanOrb::pulseAt(ms);
        if (ms <= 1800) {
            EXPECT_GE(pulse, previous) << ms;  // swells without going back
        }
        previous = pulse;
        steps.insert(pulse);
    }
    // A few dozen distinct halos per breath, not one per millisecond.
    EXPECT_GE(steps.size(), 16u);
    EXPECT_LE(steps.size(), 32u);

    // The orb wakes when the next step comes: within a few milliseconds of it, never before.
    for (qint64 ms : {0, 450, 900, 1790, 2000, 3500}) {
        const int wait = ScanOrb::msToNextStep(ms);
        // The wait has to land on the step or after it, and no more than 5 ms after: the value 5
        // ms earlier must still be the old one.
        EXPECT_NE(ScanOrb::pulseAt(ms + wait), ScanOrb::pulseAt(ms)) << ms;
        EXPECT_EQ(ScanOrb::pulseAt(ms + wait - 5), ScanOrb::pulseAt(ms)) << ms;
    }
}

TEST(ScanOrb, FollowsThePointer) {
    ScanOrb orb([] {});
    orb.show();
    // Local, scene and global positions are all the same point because only the enter itself
    // matters here.
    QEnterEvent enter(QPointF(100, 100), QPointF(100, 100), QPointF(100, 100));
    QApplication::sendEvent(&orb, &enter);
    EXPECT_TRUE(orb.isHovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&orb, &leave);
    EXPECT_FALSE(orb.isHovered());
}

TEST(SpinningRing, TurnsOnlyWhileShown) {
    SpinningRing ring(QColor(0x1E, 0xD6, 0xA8));
    ring.resize(244, 244);
    EXPECT_FALSE(ring.isSpinning());
    ring.show();
    EXPECT_TRUE(ring.isSpinning());
    ring.hide();
    EXPECT_FALSE(ring.isSpinning());
    // Hiding stops the ring and puts its angle back to 0.
    EXPECT_EQ(ring.angle(), 0);
}

TEST(ScreenTransition, KeepsItsDurationWhateverTheFramesDelay) {
    using namespace std::chrono_literals;
    // The transition is set to 350 ms.
    const Motion linear {350, nullptr};
    struct Case {
        const char* machine;
        std::chrono::milliseconds late;      // of every frame
        std::chrono::milliseconds stillOn;   // the last moment the leaving screen still shows
        std::chrono::milliseconds over;      // the first moment it is gone
    };
    // With frames every 16 ms, 336 ms (21 frames) is the last frame before 350 and 352 is the
    // first after it. With frames every 100 ms, those moments are 300 and 400. Both cases show the
    // end comes at the first frame at or past 350 ms of elapsed time, however few frames ran.
    const Case cases[] = {
        {"frames on time, every 16 ms", 0ms, 336ms, 352ms},
        {"a loaded machine, a frame every 100 ms", 84ms, 300ms, 400ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        VirtualScheduler clock;
        // Moving the clock first checks that the transition counts from its own start and not from
        // the clock's zero.
        clock.advance(1234ms);  // the clock's own start is not the transition's
        clock.runLate(c.late);
        QWidget page;
        // A QPointer, because the leaving screen may be deleted when the transition ends; the
        // final check accepts either deleted or hidden.
        QPointer<QWidget> leaving = new QWidget(&page);
        auto* arriving = new QWidget(&page);
        page.show();
        (new ScreenTransition(leaving, 1, arriving, 0.98, linear, clock, &page))->start();

        // Partway through, the leaving screen is still visible and the arriving one still has an
        // effect on it.
        clock.advance(c.stillOn);
        QApplication::processEvents();
        ASSERT_FALSE(leaving.isNull());
        EXPECT_TRUE(leaving->isVisible());
        EXPECT_NE(arriving->graphicsEffect(), nullptr);

        // Covers the remaining gap, 16 ms or 100 ms, so that the frame reaching 350 ms has run.
        clock.advance(c.over - c.stillOn);
        EXPECT_TRUE(leaving.isNull() || !leaving->isVisible());
        EXPECT_EQ(arriving->graphicsEffect(), nullptr) << "the arriving screen shows plainly";
    }
}
