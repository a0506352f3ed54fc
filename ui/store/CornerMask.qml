import QtQuick

// Rounds the corners of whatever lies below by covering them with the surrounding colour:
// a ring whose inner edge is the rounded rectangle. Far cheaper than clipping a live 3D view
// through an offscreen layer. The ring reaches half a radius beyond the item on every side,
// so it needs that much room of the surrounding colour around it.
Item {
    id: mask

    property real radius: 14
    property color color: "black"
    readonly property real reach: Math.ceil(radius / 2)

    enabled: false // taps go to what lies below

    Rectangle {
        anchors.fill: parent
        anchors.margins: -mask.reach
        radius: mask.radius + mask.reach
        color: "transparent"
        border.width: mask.reach
        border.color: mask.color
    }
}
