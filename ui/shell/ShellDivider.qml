import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// The thin separator of the shell: a hairline over a faint band of ink.
Rectangle {
    id: divider

    required property CartState cartState
    property real bandOpacity: 0.15

    width: parent ? parent.width : 0
    height: 1
    color: colors.inkTint(bandOpacity)
    Accessible.ignored: true

    Tones {
        id: colors
        dark: divider.cartState.isDarkMode
    }

    Rectangle {
        anchors.fill: parent
        color: colors.inkTint(0.1)
    }
}
