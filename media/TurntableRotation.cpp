/*
 * Turns elapsed clock time and pointer input into one angle, and that angle with the view size
 * into a 4x4 matrix. Frames call tick(), which advances the angle while the picture is neither
 * paused nor dragged. A press, its moves and its release resolve into a tap or a drag. Time and
 * drags both end in setRotation(), so the angle and matrix signals go out together.
 */
#include "TurntableRotation.h"

#include "Scheduler.h"

#include <QLineF>
#include <QtMath>

#include <algorithm>

TurntableRotation::TurntableRotation(QObject* parent)
    : TurntableRotation(Scheduler::system(), parent)
{
}

TurntableRotation::TurntableRotation(Scheduler& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_lastTickMs(clock.nowMs())
{
}

QString TurntableRotation::badgeSymbol() const
{
    return m_isPaused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill");
}

void TurntableRotation::setViewSize(QSizeF size)
{
    if (m_viewSize == size)
        return;
    m_viewSize = size;
    emit viewSizeChanged();
    emit transformChanged();
}

QMatrix4x4 TurntableRotation::transform() const
{
    return turntableTransform(m_rotationDegrees, m_viewSize);
}

QMatrix4x4 TurntableRotation::turntableTransform(double degrees, QSizeF size)
{
    // Rotate about the vertical centre line, then project onto the view's plane from an eye
    // in front of the centre; the eye moves closer as the perspective grows.
    const double longerSide = std::max(size.width(), size.height());
    const QPointF centre(size.width() / 2, size.height() / 2);
    QMatrix4x4 toCentre;
    toCentre.translate(float(-centre.x()), float(-centre.y()));
    QMatrix4x4 rotation;
    rotation.rotate(float(degrees), 0, 1, 0);
    QMatrix4x4 projection;
    // An empty view would put the eye at distance 0 and divide by zero, so it gets no perspective.
    if (longerSide > 0) {
        const double eyeDistance = longerSide / perspective;
        // w = 1 - z / eyeDistance, so points turned towards the viewer (z > 0) grow.
        projection(3, 2) = float(-1.0 / eyeDistance);
    }
    // Flatten onto the plane so nothing is clipped by depth.
    projection(2, 0) = projection(2, 1) = projection(2, 2) = projection(2, 3) = 0;
    QMatrix4x4 back;
    back.translate(float(centre.x()), float(centre.y()));
    // Applied right to left, so the axis and the eye line up with the centre. For a 200 by 100
    // view the eye is 200 / 0.5 = 400 away; a point at z = 80 gets w = 0.8 and lands 1.25 times as
    // far out.
    return back * projection * rotation * toCentre;
}

void TurntableRotation::setRotation(double degrees)
{
    if (m_rotationDegrees == degrees)
        return;
    m_rotationDegrees = degrees;
    emit rotationDegreesChanged();
    emit transformChanged();
}

void TurntableRotation::setDragging(bool dragging)
{
    if (m_isDragging == dragging)
        return;
    // Sampled before the change because a drag while paused leaves isTurning() false, and then no
    // signal is due.
    const bool wasTurning = isTurning();
    m_isDragging = dragging;
    emit isDraggingChanged();
    if (wasTurning != isTurning())
        emit isTurningChanged();
}

void TurntableRotation::setPaused(bool paused)
{
    if (m_isPaused == paused)
        return;
    const bool wasTurning = isTurning();
    m_isPaused = paused;
    emit isPausedChanged();
    if (wasTurning != isTurning())
        emit isTurningChanged();
}

void TurntableRotation::tick()
{
    const qint64 now = m_clock.nowMs();
    // A 16 ms frame adds 0.016 * 360 / 7, about 0.82 degrees. The angle is not wrapped at 360.
    if (isTurning())
        setRotation(m_rotationDegrees + double(now - m_lastTickMs) / 1000.0 * degreesPerSecond);
    m_lastTickMs = now;
}

void TurntableRotation::tap()
{
    // Resuming starts the clock afresh, so the paused time does not turn the picture.
    if (m_isPaused)
        m_lastTickMs = m_clock.nowMs();
    setPaused(!m_isPaused);
}

void TurntableRotation::dragChanged(double translationX)
{
    if (!m_isDragging) {
        m_dragStartRotation = m_rotationDegrees;
        setDragging(true);
    }
    // The translation counts from the press, not from the last move: a drag begun at 30 degrees
    // reaches 120 after 100 points.
    setRotation(m_dragStartRotation + translationX * dragDegreesPerPoint);
}

void TurntableRotation::dragEnded()
{
    if (!m_isDragging)
        return;
    // Drops the time spent dragging, before the signal that may restart the frames.
    m_lastTickMs = m_clock.nowMs();
    setDragging(false);
}

void TurntableRotation::pointerPressed(QPointF position)
{
    m_pressed = true;
    m_pressPosition = position;
}

void TurntableRotation::pointerMoved(QPointF position)
{
    if (!m_pressed)
        return;
    // Vertical movement counts towards the distance too, and a running drag stays one when it
    // returns inside it.
    if (m_isDragging || QLineF(m_pressPosition, position).length() >= dragMinimumDistance)
        dragChanged(position.x() - m_pressPosition.x());
}

void TurntableRotation::pointerReleased(QPointF position)
{
    if (!m_pressed)
        return;
    // Must run while m_pressed is set, so that a distance first seen at release still makes a
    // drag, not a tap.
    pointerMoved(position);
    m_pressed = false;
    if (m_isDragging)
        dragEnded();
    else
        tap();
}

void TurntableRotation::pointerCanceled()
{
    m_pressed = false;
    dragEnded();
}
