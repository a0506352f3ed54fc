import QtQuick

// The one place the storefront embeds the 3D product viewer, with the viewer's inputs.
Item {
    id: slot

    property var product
    property string initialTextureName
    property bool allowZoom
    property bool showControls
    property bool autoRotate
    property bool isInteractive

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0.5, 0.5, 0.5, 0.15)
    }
}
