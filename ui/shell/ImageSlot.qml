import QtQuick
import Kestvane.Ui

// STAND-IN for Kestvane.Media's PlatformImageView until that module lands: the one place
// the shell draws a named image with its fallback icon (splash logo, header emblem, drawer
// pictures). It draws the fallback icon, fitted and tinted. Swap the SymbolIcon below for
//     PlatformImageView { anchors.fill: parent; imageName: slot.imageName;
//                         fallbackIcon: slot.fallbackIcon; contentMode: slot.fill ? ContentMode.Fill : ContentMode.Fit }
Item {
    id: slot

    property string imageName
    property string fallbackIcon
    property bool fill: false
    property color color: "white"

    Accessible.ignored: true

    SymbolIcon {
        anchors.centerIn: parent
        symbol: slot.fallbackIcon
        // The icon's em square fits the slot (fill: covers it).
        pointSize: (slot.fill ? Math.max(slot.width, slot.height) : Math.min(slot.width, slot.height)) / Symbols.emSize(1)
        color: slot.color
    }
}
