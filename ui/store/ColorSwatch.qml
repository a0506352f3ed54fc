import QtQuick
import Kestvane.Ui

// A colourway swatch: a filled circle, a thin ring on it and, when selected, a ring drawn
// three points outside it.
PlainButton {
    id: swatch

    property var swatchColor // SRGBColor
    property real diameter: 22
    property color ringColor: "white"
    property real thinRingOpacity: 0.25
    property bool selected: false

    implicitWidth: diameter
    implicitHeight: diameter
    focusRingRadius: diameter / 2

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: swatch.swatchColor ? Qt.rgba(swatch.swatchColor.red, swatch.swatchColor.green,
                                            swatch.swatchColor.blue, swatch.swatchColor.opacity)
                                  : "transparent"
        border.width: 1
        border.color: Qt.rgba(swatch.ringColor.r, swatch.ringColor.g, swatch.ringColor.b, swatch.thinRingOpacity)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: width / 2
        color: "transparent"
        visible: swatch.selected
        border.width: 2
        border.color: swatch.ringColor
    }
}
