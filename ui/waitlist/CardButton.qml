import QtQuick
import Kestvane.Ui

// The card's 52-point action button: a rounded rectangle filled with ink (or outlined with
// ink at 0.3) under an upper-case title, or a spinner while `busy`.
PlainButton {
    id: button

    property string title
    property bool filled: true
    property bool busy: false
    property color ink: "white"
    property color paper: "black"

    accessibleName: title
    focusRingRadius: 8
    implicitWidth: 200
    implicitHeight: 52

    Rectangle {
        width: button.width
        height: button.height
        radius: 8
        color: button.filled ? button.ink : "transparent"
        border.width: button.filled ? 0 : 1
        border.color: Qt.rgba(button.ink.r, button.ink.g, button.ink.b, 0.3)
    }
    Text {
        anchors.centerIn: parent
        visible: !button.busy
        text: button.title
        font: Fonts.mono(11, Font.Bold, 2.5)
        color: button.filled ? button.paper : button.ink
        Accessible.ignored: true
    }
    Spinner {
        objectName: "progress"
        anchors.centerIn: parent
        visible: button.busy
        running: button.busy
        color: button.paper
        Accessible.ignored: true
    }
}
