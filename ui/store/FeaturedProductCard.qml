import QtQuick
import QtQuick.Layouts
import Kestvane.State
import Kestvane.Store
import Kestvane.Ui

// A large card of the home page: the product's heading, its 3D garment in the chosen
// colourway, the colour swatches, name and description, and two actions.
Rectangle {
    id: card

    property var product
    property CartState cartState

    StorePalette {
        id: colors
        dark: card.cartState ? card.cartState.isDarkMode : true
    }
    FeaturedCardModel {
        id: featured
        product: card.product
    }

    implicitHeight: content.implicitHeight + 40
    radius: 20
    color: colors.greyLevel(0.10, 0.96)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        // ---- Heading row ----
        RowLayout {
            Layout.fillWidth: true
            ColumnLayout {
                spacing: 2
                StoreLabel {
                    text: featured.product.category
                    pointSize: 10
                    tracking: 2.5
                    color: colors.inkAlpha(0.6)
                }
                StoreLabel {
                    visible: featured.hasDropSeries
                    text: featured.dropSeriesLabel
                    pointSize: 8
                    color: colors.inkAlpha(0.4)
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                implicitWidth: tag.implicitWidth + 16
                implicitHeight: tag.implicitHeight + 8
                radius: height / 2
                color: colors.ink
                StoreLabel {
                    id: tag
                    anchors.centerIn: parent
                    text: "COMING SOON"
                    pointSize: 9
                    tracking: 1.5
                    color: colors.paper
                }
            }
        }

        // ---- Viewer ----
        Item {
            id: viewerArea
            Layout.fillWidth: true
            implicitHeight: 280

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: colors.inkAlpha(0.04)
            }
            OnScreenWatcher {
                id: onScreen
                anchors.fill: parent
            }
            // One entry per identity: a new colourway makes a new viewer with fresh state.
            Repeater {
                model: [featured.viewerIdentity]
                ViewerSlot {
                    objectName: "featuredViewer"
                    parent: viewerArea
                    anchors.fill: viewerArea
                    visible: onScreen.onScreen
                    product: card.product
                    initialTextureName: featured.viewerTextureName
                    allowZoom: true
                    showControls: true
                    autoRotate: true
                    isInteractive: true
                }
            }
            CornerMask {
                anchors.fill: parent
                radius: 16
                color: card.color
            }
        }

        // ---- Colour row ----
        RowLayout {
            visible: featured.hasColorVariants
            spacing: 10
            StoreLabel {
                text: "COLOR:"
                pointSize: 9
                tracking: 2
                color: colors.inkAlpha(0.5)
            }
            Repeater {
                model: featured.colorVariants
                ColorSwatch {
                    required property var modelData
                    required property int index
                    objectName: "featuredSwatch" + index
                    accessibleName: modelData.colorName
                    swatchColor: modelData.swatchColor
                    diameter: 22
                    ringColor: colors.ink
                    thinRingOpacity: 0.25
                    selected: index === featured.selectedVariantIndex
                    onClicked: featured.chooseColorway(index)
                }
            }
            StoreLabel {
                visible: featured.hasActiveVariant
                text: featured.activeColorName
                pointSize: 9
                color: colors.inkAlpha(0.6)
            }
        }

        // ---- Text block ----
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            StoreLabel {
                Layout.fillWidth: true
                text: featured.product.name
                pointSize: 14
                tracking: 1
                color: colors.ink
                wrapMode: Text.WordWrap
            }
            StoreBodyText {
                Layout.fillWidth: true
                text: featured.product.description
                pointSize: 11
                maximumLineCount: 2
                elide: Text.ElideRight
                color: colors.inkAlpha(0.6)
            }
        }

        // ---- Actions ----
        RowLayout {
            Layout.fillWidth: true
            spacing: 12

            PlainButton {
                objectName: "viewSpecButton"
                accessibleName: "VIEW SPEC"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitWidth: specLabel.implicitWidth + 24
                implicitHeight: specLabel.implicitHeight + 24
                focusRingRadius: 8
                onClicked: card.cartState.selectedProduct = card.product

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: "transparent"
                    border.width: 1
                    border.color: colors.inkAlpha(0.3)
                }
                StoreLabel {
                    id: specLabel
                    anchors.centerIn: parent
                    text: "VIEW SPEC"
                    pointSize: 11
                    tracking: 2
                    color: colors.ink
                }
            }
            PlainButton {
                objectName: "dropAlertButton"
                accessibleName: "DROP ALERT"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitWidth: alertRow.implicitWidth + 24
                implicitHeight: alertRow.implicitHeight + 24
                focusRingRadius: 8
                onClicked: card.cartState.addToWaitlist(card.product, "M")

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: colors.ink
                }
                RowLayout {
                    id: alertRow
                    anchors.centerIn: parent
                    spacing: 6
                    SymbolIcon {
                        symbol: "bell.badge.fill"
                        pointSize: 11
                        color: colors.paper
                    }
                    StoreLabel {
                        text: "DROP ALERT"
                        pointSize: 11
                        tracking: 2
                        color: colors.paper
                    }
                }
            }
        }
    }
}
