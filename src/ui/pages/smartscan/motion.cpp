/*
 * Builds the Motion values for the smart-scan screen changes: two spring curves and a shared
 * ease-in-out. Each spring lasts as long as its envelope takes to settle within a thousandth.
 */
#include "ui/pages/smartscan/motion.h"

#include <cmath>
#include <numbers>

#include "ui/theme/easing.h"

namespace {

constexpr qreal response = 0.5;

// Position of an underdamped spring released from 0 towards 1, `t` seconds after release.
qreal spring(qreal damping, qreal t) {
    const qreal omega = 2 * std::numbers::pi / response;
    const qreal decay = damping * omega;
    const qreal damped = omega * std::sqrt(1 - damping * damping);
    // Closed-form underdamped spring: the cosine and sine oscillate under an exponential envelope
    // that shrinks towards 1.
    return 1 - std::exp(-decay * t) * (std::cos(damped * t) + decay / damped * std::sin(damped * t));
}

// Seconds until the spring's envelope falls below a thousandth.
qreal settleTime(qreal damping) { return std::log(1000.0) / (damping * 2 * std::numbers::pi / response); }

template <int dampingPercent>
qreal springCurve(qreal elapsed) {
    constexpr qreal damping = dampingPercent / 100.0;
    // Elapsed is a share of the duration; multiplying by the settle time turns it back into
    // seconds. From 1 on, the curve returns exactly 1 instead of the leftover wobble.
    if (elapsed >= 1) return 1;
    return spring(damping, elapsed * settleTime(damping));
}

qreal easeInOut(qreal elapsed) {
    // Built on the first call only.
    static const QEasingCurve curve = Easing::easeInOut();
    return curve.valueForProgress(elapsed);
}

} // namespace

// With damping 0.85: ln 1000 / (0.85 · 4π) ≈ 6.908 / 10.68 ≈ 0.647 s, so 647 ms.
Motion Motions::resultsSpring() { return {int(std::lround(settleTime(0.85) * 1000)), &springCurve<85>}; }
Motion Motions::reportSpring() { return {int(std::lround(settleTime(0.8) * 1000)), &springCurve<80>}; }
Motion Motions::standard() { return {350, &easeInOut}; }
