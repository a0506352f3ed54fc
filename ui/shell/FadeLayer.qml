import QtQuick
import Kestvane.Platform

// One place on screen that fades in when shown and out when hidden, under the motion of
// the change that showed or hid it. Its content is built when it starts to show and torn
// down once it has faded out, so it starts afresh each time.
Loader {
    id: layer

    property bool shown: false
    // A Motion (duration and easing); none or absent switches at once.
    property var motion
    readonly property var effectiveMotion: motion !== undefined ? motion : Motions.none

    opacity: shown ? 1 : 0
    active: shown || opacity > 0
    visible: opacity > 0
    enabled: shown

    Behavior on opacity {
        enabled: layer.effectiveMotion.animated
        NumberAnimation {
            duration: layer.effectiveMotion.durationMs
            easing: layer.effectiveMotion.easing
        }
    }
}
