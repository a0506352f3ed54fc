#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// A named animation: a spring (response and damping fraction), an eased curve with a
// duration, the toolkit's default, or none. State changes carry the Motion of the action
// that made them, and a view animates the change with it (see CartState::withAnimation).
struct Motion {
    Q_GADGET
    QML_VALUE_TYPE(motion)
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(double duration MEMBER duration)
    Q_PROPERTY(double dampingFraction MEMBER dampingFraction)
    Q_PROPERTY(double blendDuration MEMBER blendDuration)
    Q_PROPERTY(bool animated READ isAnimated)
    Q_PROPERTY(int durationMs READ durationMs)
    Q_PROPERTY(QEasingCurve easing READ easing)

public:
    enum Kind { None, Default, Spring, EaseIn, EaseOut, EaseInOut };
    Q_ENUM(Kind)

    Kind kind = None;
    double duration = 0;        // seconds: the curve's duration, or the spring's response
    double dampingFraction = 1; // springs only: 1 is critically damped, below 1 overshoots
    double blendDuration = 0;   // springs only

    static Motion none() { return {}; }
    static Motion standard() { return {Default, 0.35, 1, 0}; }
    static Motion spring(double response, double dampingFraction, double blendDuration = 0)
    {
        return {Spring, response, dampingFraction, blendDuration};
    }
    static Motion easeIn(double seconds) { return {EaseIn, seconds, 1, 0}; }
    static Motion easeOut(double seconds) { return {EaseOut, seconds, 1, 0}; }
    static Motion easeInOut(double seconds) { return {EaseInOut, seconds, 1, 0}; }

    bool isAnimated() const { return kind != None && duration > 0; }

    // How long a view animation of this motion runs; a spring runs until it has settled.
    int durationMs() const;
    // The progress curve over that duration; a spring's curve may overshoot 1.
    QEasingCurve easing() const;
    // A spring's progress at time t seconds after it started (0 → 1).
    double springProgress(double t) const;

    friend bool operator==(const Motion&, const Motion&) = default;
};

// Factories for QML: `Motions.spring(0.4, 0.85)`, `Motions.easeOut(0.25)`.
class Motions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(Motion none READ none CONSTANT)
    Q_PROPERTY(Motion standard READ standard CONSTANT)

public:
    using QObject::QObject;
    Motion none() const { return Motion::none(); }
    Motion standard() const { return Motion::standard(); }
    Q_INVOKABLE Motion spring(double response, double dampingFraction, double blendDuration = 0) const
    {
        return Motion::spring(response, dampingFraction, blendDuration);
    }
    Q_INVOKABLE Motion easeIn(double seconds) const { return Motion::easeIn(seconds); }
    Q_INVOKABLE Motion easeOut(double seconds) const { return Motion::easeOut(seconds); }
    Q_INVOKABLE Motion easeInOut(double seconds) const { return Motion::easeInOut(seconds); }
};
