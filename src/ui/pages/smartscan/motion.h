#pragma once
// The timing curves of the smart-scan page's screen changes: the two springs that bring in the
// results and the report, and the default ease for the way back to the start screen.
#include <QtGlobal>

struct Motion {
    int durationMs = 0;
    qreal (*curve)(qreal) = nullptr;  // maps elapsed share of the duration to progress, 0 to 1

    qreal at(qreal elapsed) const { return curve ? curve(elapsed) : elapsed; }
};

namespace Motions {
// A spring with a response of 0.5 s and a damping fraction of 0.85 (results) or 0.8 (report),
// run until it has settled within a thousandth of its travel.
Motion resultsSpring();
Motion reportSpring();
// Ease-in-out over 0.35 s.
Motion standard();
}
