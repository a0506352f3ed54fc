import QtQuick
import Kestvane.Platform

// One place on screen that fades in when shown and out when hidden, under the motion of
// the change that showed or hid it. Its content is built when it first shows. With
// `keepsContent` it then stays built while hidden (it draws nothing then): Qt 6.4 crashes
// when a 3D view drawn inline into the window is destroyed while the window lives, so the
// screens that hold such views are kept. Otherwise it is torn down once it has faded out.
Loader {
    id: layer

    property bool shown: false
    property bool keepsContent: false
    property bool hasShown: false
    // A Motion (duration and easing); none or absent switches at once.
    property var motion
    readonly property var effectiveMotion: motion !== undefined ? motion : Motions.none

    opacity: shown ? 1 : 0
    active: shown || opacity > 0 || (keepsContent && hasShown)
    // A kept screen shown again starts its view-local state afresh.
    onShownChanged: {
        if (!shown)
            return
        if (hasShown && item && typeof item.screenShown === "function")
            item.screenShown()
        hasShown = true
    }
    Component.onCompleted: if (shown) hasShown = true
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
