import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui

// A screen pill of the header: symbol and title on a capsule, filled while selected.
PlainButton {
    id: pill

    required property CartState cartState
    property string symbol
    property string title
    property bool selected: false

    width: content.implicitWidth + 28
    height: content.implicitHeight + 12
    accessibleName: title
    focusRingRadius: height / 2
    Accessible.selectable: true
    Accessible.selected: selected

    Tones {
        id: colors
        dark: pill.cartState.isDarkMode
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.selected ? colors.ink : colors.inkTint(colors.dark ? 0.08 : 0.06)
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4

        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            symbol: pill.symbol
            pointSize: 9
            color: label.color
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: pill.title
            font: Fonts.mono(9, Font.Bold, 1.5)
            color: pill.selected ? colors.paper : colors.inkTint(0.5)
        }
    }
}
