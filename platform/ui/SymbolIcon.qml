import QtQuick
import Kestvane.Ui

// An icon named by its symbol identifier, sized and weighted like text of the same point
// size and coloured like text. Lays out as a square of the icon font's em.
Item {
    id: icon

    property string symbol
    property real pointSize: 13
    property int weight: Font.Normal
    property color color: "black"

    implicitWidth: Symbols.emSize(pointSize)
    implicitHeight: implicitWidth

    // Decoration: the control that carries an icon names what it does.
    Accessible.ignored: true

    Text {
        anchors.centerIn: parent
        visible: Symbols.fontInstalled
        text: Symbols.glyph(icon.symbol)
        font: Symbols.font(icon.pointSize, icon.weight)
        color: icon.color
        renderType: Text.QtRendering
        Accessible.ignored: true
    }

    // Without the icon font, a plain outline keeps the icon's place.
    Rectangle {
        visible: !Symbols.fontInstalled
        anchors.centerIn: parent
        width: icon.pointSize
        height: icon.pointSize
        radius: width * 0.2
        color: "transparent"
        border.color: icon.color
        border.width: Math.max(1, icon.pointSize / 10)
    }
}
