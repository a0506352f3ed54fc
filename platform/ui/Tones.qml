import QtQuick
import Kestvane.Platform

// The palette with its tints as functions a binding can depend on: each reads the palette's
// notifying properties, so a binding that calls it re-evaluates when the mode switches.
// (A call to a C++ method alone registers no dependency.)
Palette {
    id: tones

    // Ink at an opacity.
    function inkTint(opacity) {
        return Qt.rgba(tones.ink.r, tones.ink.g, tones.ink.b, opacity)
    }
    // Paper at an opacity.
    function paperTint(opacity) {
        return Qt.rgba(tones.paper.r, tones.paper.g, tones.paper.b, opacity)
    }
    // An opaque grey with one level per mode.
    function modeGrey(darkLevel, lightLevel) {
        const level = tones.dark ? darkLevel : lightLevel
        return Qt.rgba(level, level, level, 1)
    }
}
