import QtQuick
import Kestvane.Ui

// A plain button whose label is one line of text, sized to that text.
PlainButton {
    id: button

    property string title
    property font font: Fonts.mono(10, Font.Bold)
    property color color: "white"

    accessibleName: title
    focusRingRadius: 3
    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        text: button.title
        font: button.font
        color: button.color
        Accessible.ignored: true
    }
}
