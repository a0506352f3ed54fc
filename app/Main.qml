import QtQuick
import QtQuick.Window
import Kestvane.Platform
import Kestvane.State

Window {
    id: window
    required property CartState cartState

    width: 460
    height: 880
    minimumWidth: 420
    maximumWidth: 600
    minimumHeight: 720
    maximumHeight: 1050
    visible: true
    title: "Kestvane"

    Palette {
        id: palette
        dark: window.cartState.isDarkMode
    }

    color: palette.paper

    Text {
        anchors.centerIn: parent
        text: "KESTVANE"
        color: palette.ink
        font.pixelSize: 28
        font.bold: true
        font.letterSpacing: 6
    }
}
