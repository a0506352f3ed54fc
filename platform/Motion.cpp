#include "Motion.h"

#include <QtMath>
#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

namespace {

// A spring has settled once it stays within this fraction of its travel.
constexpr double kSettleTolerance = 0.001;

// QEasingCurve takes custom curves only as plain function pointers, so each distinct
// spring gets a slot in a small table and a function instance that reads that slot.
constexpr int kSpringSlots = 64;
Motion g_springs[kSpringSlots];
int g_springCount = 0;

template<int Slot>
qreal springSlotCurve(qreal progress)
{
    const Motion& spring = g_springs[Slot];
    if (progress >= 1)
        return 1;
    return spring.springProgress(progress * spring.durationMs() / 1000.0);
}

template<int... Slots>
constexpr std::array<QEasingCurve::EasingFunction, sizeof...(Slots)> springFunctions(std::integer_sequence<int, Slots...>)
{
    return {&springSlotCurve<Slots>...};
}

const auto kSpringFunctions = springFunctions(std::make_integer_sequence<int, kSpringSlots>());

QEasingCurve springCurve(const Motion& spring)
{
    int slot = 0;
    while (slot < g_springCount && !(g_springs[slot] == spring))
        ++slot;
    if (slot == g_springCount) {
        if (g_springCount == kSpringSlots)
            return QEasingCurve(QEasingCurve::OutCubic); // more springs than any screen uses
        g_springs[g_springCount++] = spring;
    }
    QEasingCurve curve;
    curve.setCustomType(kSpringFunctions[slot]);
    return curve;
}

} // namespace

double Motion::springProgress(double t) const
{
    if (duration <= 0)
        return 1;
    const double omega = 2 * M_PI / duration;
    const double zeta = std::clamp(dampingFraction, 0.01, 1.0);
    if (zeta >= 1.0) {
        // Critically damped.
        return 1 - (1 + omega * t) * std::exp(-omega * t);
    }
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    const double envelope = std::exp(-zeta * omega * t);
    return 1 - envelope * (std::cos(omegaD * t) + zeta * omega / omegaD * std::sin(omegaD * t));
}

int Motion::durationMs() const
{
    if (!isAnimated())
        return 0;
    if (kind != Spring)
        return qRound(duration * 1000);
    const double omega = 2 * M_PI / duration;
    const double zeta = std::clamp(dampingFraction, 0.01, 1.0);
    // Time until the envelope of the oscillation falls below the tolerance.
    const double settle = zeta >= 1.0 ? 9.23 / omega : std::log(1 / kSettleTolerance) / (zeta * omega);
    return qRound(std::min(settle, 4 * duration + 1.0) * 1000);
}

QEasingCurve Motion::easing() const
{
    switch (kind) {
    case None:
        return QEasingCurve(QEasingCurve::Linear);
    case EaseIn:
        return QEasingCurve(QEasingCurve::InCubic);
    case EaseOut:
        return QEasingCurve(QEasingCurve::OutCubic);
    case Default:
    case EaseInOut:
        return QEasingCurve(QEasingCurve::InOutCubic);
    case Spring:
        break;
    }
    return springCurve(*this);
}
