import QtQuick
import Kestvane.Platform
import Kestvane.State

// The thin separator of the shell: a hairline over a faint band of ink.
Rectangle {
    id: divider

    required property CartState cartState
    property real bandOpacity: 0.15

    width: parent ? parent.width : 0
    height: 1
    color: colors.inkAt(bandOpacity)
    Accessible.ignored: true

    Palette {
        id: colors
        dark: divider.cartState.isDarkMode
    }

    Rectangle {
        anchors.fill: parent
        color: colors.inkAt(0.1)
    }
}
