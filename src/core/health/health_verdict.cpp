/*
 * Maps a score to its band's text and colour, checking thresholds from the highest down.
 */
#include "core/health/health_verdict.h"

namespace Health {

Verdict verdict(int score) {
    if (score >= 85) return {"Excellent", excellentGreen};
    if (score >= 65) return {"Bon", warningAmber};
    if (score >= 45) return {"À entretenir", alertRed};
    return {"À nettoyer", alertRed};
}

} // namespace Health
