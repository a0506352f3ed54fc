#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Scheduler;

// The turntable behind RotatingProductImage: the angle advances with wall-clock time (not per
// frame), a tap pauses or resumes it without a jump, and a horizontal drag turns it by hand.
// The view asks for frames only while `isTurning`; each frame calls tick().
class TurntableRotation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double rotationDegrees READ rotationDegrees NOTIFY rotationDegreesChanged)
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)
    Q_PROPERTY(bool isDragging READ isDragging NOTIFY isDraggingChanged)
    Q_PROPERTY(bool isTurning READ isTurning NOTIFY isTurningChanged)
    Q_PROPERTY(QString badgeSymbol READ badgeSymbol NOTIFY isPausedChanged)
    Q_PROPERTY(QSizeF viewSize READ viewSize WRITE setViewSize NOTIFY viewSizeChanged)
    Q_PROPERTY(QMatrix4x4 transform READ transform NOTIFY transformChanged)

public:
    static constexpr double degreesPerSecond = 360.0 / 7.0;
    static constexpr double dragDegreesPerPoint = 0.9;
    // A press that moves less than this is a tap; from this distance on it is a drag.
    static constexpr double dragMinimumDistance = 2.0;
    // How strongly nearer edges grow as the picture turns (1 is the strongest usual value).
    static constexpr double perspective = 0.5;

    explicit TurntableRotation(QObject* parent = nullptr);
    // Tests drive time by hand; the clock must outlive this object.
    explicit TurntableRotation(Scheduler& clock, QObject* parent = nullptr);

    double rotationDegrees() const { return m_rotationDegrees; }
    bool isPaused() const { return m_isPaused; }
    bool isDragging() const { return m_isDragging; }
    bool isTurning() const { return !m_isPaused && !m_isDragging; }
    QString badgeSymbol() const;
    QSizeF viewSize() const { return m_viewSize; }
    void setViewSize(QSizeF size);
    // Turns the picture about its vertical centre line, with perspective.
    QMatrix4x4 transform() const;
    static QMatrix4x4 turntableTransform(double degrees, QSizeF size);

    // One display frame.
    Q_INVOKABLE void tick();
    Q_INVOKABLE void tap();
    // Horizontal drag translation in points, positive to the right.
    Q_INVOKABLE void dragChanged(double translationX);
    Q_INVOKABLE void dragEnded();

    // Pointer events as the view sees them; they become a tap or a drag.
    Q_INVOKABLE void pointerPressed(QPointF position);
    Q_INVOKABLE void pointerMoved(QPointF position);
    Q_INVOKABLE void pointerReleased(QPointF position);
    Q_INVOKABLE void pointerCanceled();

signals:
    void rotationDegreesChanged();
    void isPausedChanged();
    void isDraggingChanged();
    void isTurningChanged();
    void viewSizeChanged();
    void transformChanged();

private:
    void setRotation(double degrees);
    void setDragging(bool dragging);
    void setPaused(bool paused);

    Scheduler& m_clock;
    double m_rotationDegrees = 0;
    double m_dragStartRotation = 0;
    qint64 m_lastTickMs = 0;
    bool m_isPaused = false;
    bool m_isDragging = false;
    QSizeF m_viewSize;
    bool m_pressed = false;
    QPointF m_pressPosition;
};
