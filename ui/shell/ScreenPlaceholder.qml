import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// STAND-IN for a screen or sheet built elsewhere (home, catalog, waitlist, detail,
// confirmation): its name, and one optional button for the action the real screen
// would offer (leaving the gate, closing a sheet).
Rectangle {
    id: placeholder

    required property CartState cartState
    property string title
    property string actionTitle
    signal actionTriggered()

    implicitWidth: 400
    implicitHeight: 480
    color: colors.paper

    Tones {
        id: colors
        dark: placeholder.cartState.isDarkMode
    }

    Column {
        anchors.centerIn: parent
        spacing: 16

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.title
            font: Fonts.mono(12, Font.Bold, 2)
            color: colors.inkTint(0.4)
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible || !enabled
        }

        PlainButton {
            id: action
            anchors.horizontalCenter: parent.horizontalCenter
            visible: placeholder.actionTitle !== ""
            accessibleName: placeholder.actionTitle
            width: actionLabel.implicitWidth + 36
            height: actionLabel.implicitHeight + 24
            onClicked: placeholder.actionTriggered()

            Rectangle {
                anchors.fill: parent
                radius: 8
                color: colors.ink
            }
            Text {
                id: actionLabel
                anchors.centerIn: parent
                text: placeholder.actionTitle
                font: Fonts.mono(11, Font.Bold, 2)
                color: colors.paper
            }
        }
    }
}
