#include "Motion.h"

#include <QPointF>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// A spring has settled once it stays within this fraction of its travel.
constexpr double kSettleTolerance = 0.001;
constexpr int kSpringSegments = 24;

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
    // Follow the spring's own curve: cubic pieces through samples of its progress, with the
    // control points taken from its slope (a Hermite spline written as Bézier segments).
    QEasingCurve curve(QEasingCurve::BezierSpline);
    const double total = durationMs() / 1000.0;
    if (total <= 0)
        return QEasingCurve(QEasingCurve::Linear);
    const double h = 1.0 / kSpringSegments;
    auto progressAt = [&](double x) { return x >= 1 ? 1.0 : springProgress(x * total); };
    auto slopeAt = [&](double x) {
        const double e = 1e-4;
        return (progressAt(std::min(1.0, x + e)) - progressAt(std::max(0.0, x - e))) /
               (std::min(1.0, x + e) - std::max(0.0, x - e));
    };
    for (int i = 0; i < kSpringSegments; ++i) {
        const double x0 = i * h;
        const double x1 = (i + 1) * h;
        const QPointF c1(x0 + h / 3, progressAt(x0) + slopeAt(x0) * h / 3);
        const QPointF c2(x1 - h / 3, progressAt(x1) - slopeAt(x1) * h / 3);
        curve.addCubicBezierSegment(c1, c2, QPointF(x1, progressAt(x1)));
    }
    return curve;
}
