#pragma once
// The smart scan's start screen: the greeting, the scan orb and three live figures of the
// machine, with the Full Disk Access notice at the foot.
#include <QWidget>

#include <functional>

#include "core/files/fmt.h"

class FullDiskAccessBanner;
class GreetingLabel;
class ScanOrb;
class StatChip;
class SystemMonitor;

class StartScreen : public QWidget {
    Q_OBJECT
public:
    // `scan` runs when the orb is pressed; `now` tells the time for the greeting and the last clean.
    StartScreen(SystemMonitor& monitor, std::function<void()> scan, std::function<Date()> now,
                QWidget* parent = nullptr);

    QString greeting() const;
    ScanOrb* orb() const { return orb_; }
    StatChip* diskChip() const { return disk_; }
    StatChip* memoryChip() const { return memory_; }
    StatChip* lastCleanedChip() const { return lastCleaned_; }
    FullDiskAccessBanner* accessBanner() const { return banner_; }

private:
    // Reads the monitor and the clock anew.
    void refresh();

    SystemMonitor& monitor_;
    std::function<Date()> now_;
    GreetingLabel* greeting_;
    ScanOrb* orb_;
    StatChip* disk_;
    StatChip* memory_;
    StatChip* lastCleaned_;
    FullDiskAccessBanner* banner_;
};
