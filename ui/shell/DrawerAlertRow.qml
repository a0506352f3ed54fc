import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// One saved drop alert in the drawer: picture, name, size, "COMING SOON" and a remove button.
// It shows neither the quantity nor a price.
Rectangle {
    id: row

    required property CartState cartState
    required property var item
    signal remove()
    readonly property bool holdsFocus: removeButton.activeFocus

    implicitHeight: Math.max(picture.height, details.implicitHeight, removeButton.height) + 16
    radius: 8
    color: colors.modeGrey(0.12, 0.95)
    Accessible.role: Accessible.ListItem
    Accessible.name: item.product.name
    Accessible.ignored: !visible

    Tones {
        id: colors
        dark: row.cartState.isDarkMode
    }

    Rectangle {
        id: picture
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 6
        color: colors.inkTint(0.05)

        ImageSlot {
            anchors.fill: parent
            imageName: row.item.product.imageName
            fallbackIcon: row.item.product.fallbackIcon
            color: colors.ink
        }
    }

    Column {
        id: details
        anchors.left: picture.right
        anchors.leftMargin: 10
        anchors.right: removeButton.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: row.item.product.name
            font: Fonts.mono(9, Font.Bold)
            color: colors.ink
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible || !enabled
        }
        Row {
            spacing: 6
            Text {
                text: qsTr("SIZE: ") + row.item.selectedSize
                font: Fonts.mono(8, Font.DemiBold)
                color: colors.inkTint(0.5)
                Accessible.role: Accessible.StaticText
                Accessible.name: text
                Accessible.ignored: !visible || !enabled
            }
            Text {
                text: "•"
                font: Fonts.system(8)
                color: colors.inkTint(0.3)
            }
            Text {
                text: qsTr("COMING SOON")
                font: Fonts.mono(8, Font.Bold)
                color: colors.comingSoon
            }
        }
    }

    PlainButton {
        id: removeButton
        objectName: "removeAlertButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: trashIcon.implicitWidth + 12
        height: trashIcon.implicitHeight + 12
        accessibleName: qsTr("Remove %1").arg(row.item.product.name)
        onClicked: row.remove()

        SymbolIcon {
            id: trashIcon
            anchors.centerIn: parent
            symbol: "trash"
            pointSize: 11
            color: colors.inkTint(0.5)
        }
    }
}
