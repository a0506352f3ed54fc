import QtQuick

// An icon of the viewer overlay drawn as a glyph; stands in for the app's symbol icons.
Text {
    property real pointSize: 10
    property bool bold: false
    font.pixelSize: pointSize
    font.bold: bold
    color: "white"
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignHCenter
}
