import QtQuick
import Kestvane.Ui

// An upper-case label, title or button text in the monospaced design.
Text {
    property real pointSize: 10
    property int weight: Font.Bold
    property real tracking: 0

    font: Fonts.mono(pointSize, weight, tracking)
    textFormat: Text.PlainText
    Accessible.name: text
}
