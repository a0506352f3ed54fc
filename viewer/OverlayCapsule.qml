import QtQuick

// A capsule-shaped control background of the viewer overlay: fixed black fill and white
// edge with their own opacities, whatever the app's colour scheme.
Rectangle {
    property real fillOpacity: 0.55
    property real edgeOpacity: 0
    radius: height / 2
    color: Qt.rgba(0, 0, 0, fillOpacity)
    border.width: edgeOpacity > 0 ? 1 : 0
    border.color: Qt.rgba(1, 1, 1, edgeOpacity)
}
