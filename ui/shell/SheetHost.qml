import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// A modal sheet over the dimmed window, sliding down from the top edge like a desktop
// sheet. Its content is built afresh each time it is presented and torn down once it has
// slid away. `dismissRequested` asks the owner to set the sheet's field back; the content
// may emit a `dismissRequested` signal of its own for its close buttons.
Item {
    id: host

    required property CartState cartState
    property bool presented: false
    property Component content
    property string accessibleName
    readonly property alias contentItem: loader.item
    readonly property bool isActive: presented || sheet.y > hiddenY
    // The slide runs only once the sheet has been asked for, not while the window lays out.
    property bool hasBeenPresented: false
    signal dismissRequested()

    // The sheets' contents ask for more than the window's smallest size, so a sheet takes the
    // window less a margin that keeps it reading as a sheet over the window.
    readonly property real sheetWidth: Math.max(0, width - 24)
    readonly property real sheetHeight: Math.max(0, height - 24)
    readonly property real hiddenY: -sheetHeight - 24

    visible: isActive

    Tones {
        id: colors
        dark: host.cartState.isDarkMode
    }

    Rectangle {
        id: dim
        anchors.fill: parent
        color: "black"
        opacity: host.presented ? 0.4 : 0
        Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.InOutCubic } }

        // Modal: the window under the sheet takes no clicks.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    SoftShadow {
        x: sheet.x
        y: sheet.y
        width: sheet.width
        height: sheet.height
        color: Qt.rgba(0, 0, 0, 0.35)
        blurRadius: 16
        offsetY: 6
        cornerRadius: sheet.radius
    }

    Rectangle {
        id: sheet
        objectName: "sheet"
        x: (host.width - width) / 2
        y: host.presented ? 0 : host.hiddenY
        width: host.sheetWidth
        height: host.sheetHeight
        radius: 10
        color: colors.paper
        clip: true

        Accessible.role: Accessible.Dialog
        Accessible.name: host.accessibleName
        Accessible.ignored: !host.isActive

        Behavior on y {
            enabled: host.hasBeenPresented
            NumberAnimation {
                duration: host.presented ? 300 : 250
                easing.type: host.presented ? Easing.OutCubic : Easing.InCubic
            }
        }

        // Only the bottom corners are rounded: the sheet hangs from the window's top edge.
        Rectangle {
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        FocusScope {
            id: scope
            anchors.fill: parent

            Loader {
                id: loader
                anchors.fill: parent
                focus: true
                active: host.presented || sheet.y > host.hiddenY
                sourceComponent: host.content
                onLoaded: {
                    if (item.dismissRequested !== undefined)
                        item.dismissRequested.connect(host.dismissRequested)
                }
            }
        }
    }

    onPresentedChanged: {
        if (!presented)
            return
        hasBeenPresented = true
        scope.forceActiveFocus()
    }
}
