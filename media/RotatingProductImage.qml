import QtQuick
import Kestvane.Media
import Kestvane.Ui

// A product picture turning about its vertical axis like a turntable. A tap anywhere pauses or
// resumes it; a sideways drag turns it by hand. The corner badge shows what a tap will do.
Item {
    id: root

    property string imageName
    property string fallbackIcon
    // The fallback icon's colour.
    property color color: "black"

    readonly property alias rotationDegrees: turntable.rotationDegrees
    readonly property alias isPaused: turntable.isPaused
    readonly property alias isDragging: turntable.isDragging

    implicitWidth: 240
    implicitHeight: 240

    TurntableRotation {
        id: turntable
        viewSize: Qt.size(root.width, root.height)
    }

    // Frames are asked for only while turning; the angle comes from the clock, not the frame count.
    FrameAnimation {
        running: turntable.isTurning
        onTriggered: turntable.tick()
    }

    Item {
        anchors.fill: parent
        transform: Matrix4x4 { matrix: turntable.transform }

        PlatformImageView {
            anchors.fill: parent
            anchors.margins: 16
            imageName: root.imageName
            fallbackIcon: root.fallbackIcon
            contentMode: ContentMode.Fit
            color: root.color
        }
    }

    // The whole rectangle takes taps and drags, transparent parts of the picture too.
    MouseArea {
        anchors.fill: parent
        preventStealing: true
        onPressed: mouse => turntable.pointerPressed(Qt.point(mouse.x, mouse.y))
        onPositionChanged: mouse => turntable.pointerMoved(Qt.point(mouse.x, mouse.y))
        onReleased: mouse => turntable.pointerReleased(Qt.point(mouse.x, mouse.y))
        onCanceled: turntable.pointerCanceled()
    }

    Rectangle {
        objectName: "pauseBadge"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        width: 28
        height: 28
        radius: 14
        color: Qt.rgba(0, 0, 0, 0.45)

        SymbolIcon {
            anchors.centerIn: parent
            symbol: turntable.badgeSymbol
            pointSize: 12
            weight: Font.Bold
            color: "white"
        }
    }
}
