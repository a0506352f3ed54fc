import QtQuick
import Kestvane.Media

// The one place the shell draws a named image with its fallback icon (splash logo, header
// emblem, drawer pictures), fitted or filling, the icon tinted with `color`.
Item {
    id: slot

    property string imageName
    property string fallbackIcon
    property bool fill: false
    property color color: "white"

    Accessible.ignored: true

    PlatformImageView {
        anchors.fill: parent
        imageName: slot.imageName
        fallbackIcon: slot.fallbackIcon
        contentMode: slot.fill ? ContentMode.Fill : ContentMode.Fit
        color: slot.color
    }
}
