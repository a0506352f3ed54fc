import QtQuick
import Kestvane.Platform
import Kestvane.Ui

// The form's error banner: ink behind paper-coloured text, 16 points below what is above it.
// It slides in from the top with a fade, and leaves the same way, under `motion`.
Item {
    id: banner

    property string message
    property var motion: Motions.none
    property color ink: "white"
    property color paper: "black"
    readonly property bool present: message.length > 0
    // Kept while the banner leaves, so the old text fades out with it.
    property string shownMessage

    onMessageChanged: if (message.length > 0) shownMessage = message
    Component.onCompleted: shownMessage = message

    implicitHeight: present ? plate.height + 16 : 0
    height: implicitHeight
    z: -1

    Behavior on height {
        enabled: banner.motion.animated
        NumberAnimation {
            duration: banner.motion.durationMs
            easing: banner.motion.easing
        }
    }

    Rectangle {
        id: plate
        objectName: "errorBanner"
        anchors.horizontalCenter: parent.horizontalCenter
        y: banner.present ? 16 : -height
        width: Math.min(banner.width, label.implicitWidth + 32)
        height: label.implicitHeight + 16
        color: banner.ink
        opacity: banner.present ? 1 : 0
        visible: opacity > 0

        Behavior on y {
            enabled: banner.motion.animated
            NumberAnimation {
                duration: banner.motion.durationMs
                easing: banner.motion.easing
            }
        }
        Behavior on opacity {
            enabled: banner.motion.animated
            NumberAnimation {
                duration: banner.motion.durationMs
                easing: banner.motion.easing
            }
        }

        Text {
            id: label
            objectName: "errorText"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, banner.width - 32)
            text: banner.shownMessage
            font: Fonts.mono(9, Font.Bold, 1)
            color: banner.paper
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.AlertMessage
            Accessible.name: banner.present ? text : ""
        }
    }
}
