#pragma once

#include "Motion.h"

#include <QtGlobal>

// A value as the screen shows it while it moves towards the value the state holds: a
// change made under an animated Motion starts from what is on screen now; a change made
// without one jumps.
class AnimatedValue {
public:
    explicit AnimatedValue(double value = 0)
        : m_from(value)
        , m_to(value)
    {
    }

    void jumpTo(double value);
    void animateTo(double value, const Motion& motion, qint64 nowMs);
    // Moves start, end and what is shown by the same amount (whole turns of an angle).
    void shift(double by);

    double valueAt(qint64 nowMs) const;
    double target() const { return m_to; }
    bool isRunningAt(qint64 nowMs) const;

private:
    double m_from;
    double m_to;
    Motion m_motion;
    qint64 m_startMs = 0;
};
