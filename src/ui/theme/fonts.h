#pragma once
// The system font (Inter here) at sizes given in points, one point being one logical pixel as on
// the desktop the look was drawn for, and the desktop's named text styles.
#include <QFont>

namespace Fonts {
QFont system(qreal size, QFont::Weight weight = QFont::Normal);
// The rounded design of the system font; Inter has none, so this is the plain design.
QFont rounded(qreal size, QFont::Weight weight = QFont::Normal);

// Named text styles and their sizes.
QFont largeTitle();   // 26
QFont title();        // 22
QFont title2();       // 17
QFont title3();       // 15
QFont headline();     // 13 bold
QFont body();         // 13
QFont callout();      // 12
QFont subheadline();  // 11
QFont footnote();     // 10
QFont caption();      // 10
QFont caption2();     // 10

// Sets `size` in logical pixels on `font`, fractional sizes included.
void setSize(QFont& font, qreal size);
}
