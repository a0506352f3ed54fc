import QtQuick
import QtQuick.Layouts
import Kestvane.State
import Kestvane.Store
import Kestvane.Ui

// A shelf tile: a small auto-spinning 3D model under two badges, the name and price, and
// two buttons. The model and the text open the detail sheet; ALERT saves a drop alert.
ColumnLayout {
    id: card

    property var product
    // A fixed width; left undefined, the card takes the width it is offered.
    property var cardWidth
    property CartState cartState

    StorePalette {
        id: colors
        dark: card.cartState ? card.cartState.isDarkMode : true
    }

    implicitWidth: card.cardWidth !== undefined ? card.cardWidth : 175
    Layout.fillWidth: card.cardWidth === undefined
    spacing: 10

    // ---- Media area ----
    Item {
        id: media
        objectName: "cardMedia"
        Layout.fillWidth: true
        implicitHeight: 180

        Rectangle {
            anchors.fill: parent
            radius: 14
            color: colors.greyLevel(0.10, 0.96)
        }
        OnScreenWatcher {
            id: onScreen
            anchors.fill: parent
        }
        ViewerSlot {
            objectName: "cardViewer"
            anchors.fill: parent
            visible: onScreen.onScreen
            product: card.product
            initialTextureName: ""
            allowZoom: false
            showControls: false
            autoRotate: true
            isInteractive: false
        }
        CornerMask {
            anchors.fill: parent
            radius: 14
            color: colors.paper
        }
        RowLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8

            Rectangle {
                implicitWidth: soon.implicitWidth + 14
                implicitHeight: soon.implicitHeight + 8
                radius: height / 2
                color: colors.ink
                StoreLabel {
                    id: soon
                    anchors.centerIn: parent
                    text: "COMING SOON"
                    pointSize: 7
                    weight: Font.Black
                    tracking: 1.2
                    color: colors.paper
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                implicitWidth: badge3d.implicitWidth + 12
                implicitHeight: badge3d.implicitHeight + 8
                radius: height / 2
                color: colors.paperAlpha(0.7)
                RowLayout {
                    id: badge3d
                    anchors.centerIn: parent
                    spacing: 3
                    SymbolIcon {
                        symbol: "cube.transparent"
                        pointSize: 8
                        weight: Font.Bold
                        color: colors.ink
                    }
                    StoreLabel {
                        text: "3D"
                        pointSize: 7
                        weight: Font.Black
                        color: colors.ink
                    }
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.cartState.selectedProduct = card.product
        }
    }

    // ---- Text area ----
    Item {
        objectName: "cardText"
        Layout.fillWidth: true
        implicitHeight: textColumn.implicitHeight

        ColumnLayout {
            id: textColumn
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 4

            StoreLabel {
                objectName: "cardName"
                Layout.fillWidth: true
                text: card.product ? card.product.name : ""
                pointSize: 11
                tracking: 0.5
                color: colors.ink
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            RowLayout {
                Layout.fillWidth: true
                StoreLabel {
                    text: card.product ? card.product.formattedPrice : ""
                    pointSize: 12
                    weight: Font.DemiBold
                    color: colors.inkAlpha(0.7)
                }
                Item { Layout.fillWidth: true }
                StoreLabel {
                    text: "DROP PENDING"
                    pointSize: 7
                    tracking: 0.8
                    color: colors.inkAlpha(0.45)
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: card.cartState.selectedProduct = card.product
        }
    }

    // ---- Buttons ----
    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        PlainButton {
            objectName: "inspectButton"
            accessibleName: "3D INSPECT"
            Layout.fillWidth: true
            implicitWidth: inspectRow.implicitWidth + 16
            implicitHeight: inspectRow.implicitHeight + 16
            onClicked: card.cartState.selectedProduct = card.product

            Rectangle {
                anchors.fill: parent
                radius: 6
                color: "transparent"
                border.width: 1
                border.color: colors.inkAlpha(0.3)
            }
            RowLayout {
                id: inspectRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon {
                    symbol: "cube.transparent"
                    pointSize: 8
                    color: colors.ink
                }
                StoreLabel {
                    text: "3D INSPECT"
                    pointSize: 9
                    tracking: 1
                    color: colors.ink
                }
            }
        }
        PlainButton {
            objectName: "alertButton"
            accessibleName: "ALERT"
            implicitWidth: alertRow.implicitWidth + 16
            implicitHeight: 30
            onClicked: card.cartState.addToWaitlist(card.product, "M")

            Rectangle {
                anchors.fill: parent
                radius: 6
                color: colors.ink
            }
            RowLayout {
                id: alertRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon {
                    symbol: "bell.badge.fill"
                    pointSize: 9
                    color: colors.paper
                }
                StoreLabel {
                    text: "ALERT"
                    pointSize: 8
                    color: colors.paper
                }
            }
        }
    }
}
