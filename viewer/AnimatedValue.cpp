/*
 * Computes a moving number from a start, an end and the timestamps callers pass in; it runs no
 * timer, so callers must ask again for each frame.
 */
#include "AnimatedValue.h"

void AnimatedValue::jumpTo(double value)
{
    m_from = m_to = value;
    m_motion = Motion::none();
}

void AnimatedValue::animateTo(double value, const Motion& motion, qint64 nowMs)
{
    if (!motion.isAnimated()) {
        jumpTo(value);
        return;
    }
    // Read first, because valueAt() still needs the old end, motion and start time.
    m_from = valueAt(nowMs);
    m_to = value;
    m_motion = motion;
    m_startMs = nowMs;
}

void AnimatedValue::shift(double by)
{
    m_from += by;
    m_to += by;
}

bool AnimatedValue::isRunningAt(qint64 nowMs) const
{
    return m_motion.isAnimated() && nowMs - m_startMs < m_motion.durationMs();
}

double AnimatedValue::valueAt(qint64 nowMs) const
{
    if (!isRunningAt(nowMs))
        return m_to;
    // A time before the start gives negative progress, which the max below holds at 0.
    const double progress = double(nowMs - m_startMs) / m_motion.durationMs();
    return m_from + (m_to - m_from) * m_motion.easing().valueForProgress(std::max(0.0, progress));
}
