import QtQuick
import QtQuick.Layouts
import Kestvane.State
import Kestvane.Ui

// One brand value: an icon, a title and a line of explanation on a grey card.
Rectangle {
    id: card

    property CartState cartState
    property string title
    property string subtitle
    property string icon

    StorePalette {
        id: colors
        dark: card.cartState ? card.cartState.isDarkMode : true
    }

    implicitHeight: content.implicitHeight + 32
    radius: 12
    color: colors.greyLevel(0.10, 0.96)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 8

        SymbolIcon {
            symbol: card.icon
            pointSize: 16
            weight: Font.Medium
            color: colors.ink
        }
        StoreLabel {
            Layout.fillWidth: true
            text: card.title
            pointSize: 10
            tracking: 1
            color: colors.ink
            wrapMode: Text.WordWrap
        }
        StoreBodyText {
            Layout.fillWidth: true
            text: card.subtitle
            pointSize: 10
            color: colors.inkAlpha(0.6)
        }
    }
}
