import QtQuick
import QtQuick.Layouts
import Kestvane.State

// One category of the catalog: its title and count, then its products on a horizontally
// scrolling row that creates cards only as they come near the visible part.
ColumnLayout {
    id: shelf

    property string category
    property string countText
    property var products // a list model with a `product` role
    property CartState cartState

    StorePalette {
        id: colors
        dark: shelf.cartState ? shelf.cartState.isDarkMode : true
    }

    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        StoreLabel {
            objectName: "shelfTitle"
            text: shelf.category
            pointSize: 12
            tracking: 2
            color: colors.ink
        }
        Item { Layout.fillWidth: true }
        StoreLabel {
            objectName: "shelfCount"
            text: shelf.countText
            pointSize: 9
            weight: Font.DemiBold
            color: colors.inkAlpha(0.4)
        }
    }

    ListView {
        id: row
        objectName: "shelfRow"
        Layout.fillWidth: true
        // Every card has the same height (its name keeps to one line).
        implicitHeight: contentItem.childrenRect.height
        orientation: ListView.Horizontal
        // The gap after a card belongs to the card, so a hidden card takes no room.
        spacing: 0
        leftMargin: 20
        rightMargin: 20 - row.cardGap
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Cards are kept once built, like the shelves (see ProductCatalogView).
        cacheBuffer: 100000
        model: shelf.products

        readonly property real cardGap: 14

        delegate: Item {
            objectName: "cardSlot"
            width: model.shown ? card.implicitWidth + row.cardGap : 0
            height: card.implicitHeight
            visible: model.shown

            ProductCard {
                id: card
                product: model.product
                cardWidth: 175
                cartState: shelf.cartState
            }
        }
    }
}
