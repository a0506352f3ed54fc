import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// One navigation row of the side drawer: icon and title, stronger while its screen is shown.
PlainButton {
    id: link

    required property CartState cartState
    required property string title
    required property string icon
    property bool isSelected: false
    signal action()

    implicitHeight: row.implicitHeight + 16
    accessibleName: title
    Accessible.selectable: true
    Accessible.selected: isSelected
    onClicked: link.action()

    Tones {
        id: colors
        dark: link.cartState.isDarkMode
    }

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            symbol: link.icon
            pointSize: 14
            weight: Font.DemiBold
            color: link.isSelected ? colors.ink : colors.inkTint(0.6)
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: link.title
            font: Fonts.mono(11, link.isSelected ? Font.Bold : Font.DemiBold, 1.5)
            color: link.isSelected ? colors.ink : colors.inkTint(0.7)
        }
    }
}
