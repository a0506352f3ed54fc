import QtQuick
import Kestvane.Platform

// The mode's ink and paper, with the tints the storefront screens use. The helpers read
// `ink`, `paper` and `dark` themselves, so a binding that calls them follows a mode switch.
Palette {
    id: colors

    function inkAlpha(opacity) {
        return Qt.rgba(colors.ink.r, colors.ink.g, colors.ink.b, opacity)
    }
    function paperAlpha(opacity) {
        return Qt.rgba(colors.paper.r, colors.paper.g, colors.paper.b, opacity)
    }
    // An opaque grey with one level per mode.
    function greyLevel(darkLevel, lightLevel) {
        const v = colors.dark ? darkLevel : lightLevel
        return Qt.rgba(v, v, v, 1)
    }
    // An opaque colour with one value per mode.
    function perMode(darkColor, lightColor) {
        return colors.dark ? darkColor : lightColor
    }
}
