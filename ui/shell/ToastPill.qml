import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// The transient message at the bottom centre: the bell and the message verbatim on a
// capsule of ink. It rises in from the bottom edge while fading in, and leaves the same way.
Item {
    id: toast

    required property CartState cartState
    readonly property var message: cartState.toastMessage
    readonly property bool shown: message !== undefined
    readonly property var motion: cartState.motions.toastMessage !== undefined ? cartState.motions.toastMessage
                                                                              : Motions.none
    // The text stays while the pill leaves.
    property string shownText: ""

    onMessageChanged: if (message !== undefined) shownText = message
    Component.onCompleted: if (message !== undefined) shownText = message

    visible: pill.opacity > 0

    Tones {
        id: colors
        dark: toast.cartState.isDarkMode
    }

    Item {
        id: pill
        objectName: "toastPill"
        anchors.horizontalCenter: parent.horizontalCenter
        width: row.implicitWidth + 32
        height: row.implicitHeight + 20
        // 24 above the bottom while shown; just below the bottom edge while hidden.
        y: toast.shown ? toast.height - height - 24 : toast.height
        opacity: toast.shown ? 1 : 0

        Accessible.role: Accessible.AlertMessage
        Accessible.name: toast.shownText
        Accessible.ignored: !toast.shown

        Behavior on y {
            enabled: toast.motion.animated
            NumberAnimation { duration: toast.motion.durationMs; easing: toast.motion.easing }
        }
        Behavior on opacity {
            enabled: toast.motion.animated
            NumberAnimation { duration: toast.motion.durationMs; easing: toast.motion.easing }
        }

        SoftShadow {
            anchors.fill: capsule
            color: Qt.rgba(0, 0, 0, 0.25)
            blurRadius: 10
            offsetY: 4
            cornerRadius: capsule.radius
        }

        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            color: colors.ink
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                symbol: "bell.badge.fill"
                pointSize: 11
                weight: Font.Bold
                color: colors.paper
            }
            Text {
                objectName: "toastText"
                anchors.verticalCenter: parent.verticalCenter
                text: toast.shownText
                font: Fonts.mono(9, Font.Bold, 1)
                color: colors.paper
            }
        }
    }
}
