#pragma once
// What the sidebar's health card shows for the monitor's score and free space.
#include <QColor>
#include <QString>
#include <cstdint>

struct HealthCardContent {
    double ringValue = 0;  // the score as a fraction of 100
    QColor color;          // the colour of the score's band
    QString scoreText;     // the score as a plain integer
    QString verdict;       // the band's French word
    QString freeText;      // free bytes in file style, then " libres"

    static HealthCardContent make(int score, std::int64_t diskFree);
};
