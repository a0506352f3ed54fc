import QtQuick
import QtQuick.Layouts
import Kestvane.State
import Kestvane.Store
import Kestvane.Ui

// The detail sheet of one product: a fixed header, a scrolling body (3D viewer, design
// graphic, colourway, name and price, reservation notice, description, size) and a fixed
// bar with the call to action. Choices live in ProductDetailModel and start afresh with
// every sheet.
Item {
    id: sheet

    property CartState cartState
    property var product
    readonly property ProductDetailModel detail: detailModel

    implicitWidth: detailModel.idealSheetSize.width
    implicitHeight: detailModel.idealSheetSize.height

    StorePalette {
        id: colors
        dark: sheet.cartState ? sheet.cartState.isDarkMode : true
    }
    ProductDetailModel {
        id: detailModel
        product: sheet.product
        cartState: sheet.cartState
    }

    Rectangle {
        anchors.fill: parent
        color: colors.paper
    }

    ColumnLayout {
        id: mainColumn
        readonly property size contentSize: detailModel.sheetContentSize(Qt.size(sheet.width, sheet.height))
        anchors.centerIn: parent
        width: contentSize.width
        height: contentSize.height
        spacing: 0

        // ---- Header ----
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 20

            ColumnLayout {
                spacing: 4
                RowLayout {
                    spacing: 8
                    StoreLabel {
                        objectName: "detailCategory"
                        text: detailModel.product.category
                        pointSize: 10
                        tracking: 2
                        color: colors.inkAlpha(0.5)
                    }
                    Rectangle {
                        implicitWidth: badgeRow.implicitWidth + 14
                        implicitHeight: badgeRow.implicitHeight + 6
                        radius: height / 2
                        color: colors.ink
                        RowLayout {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 5
                            Rectangle {
                                implicitWidth: 5
                                implicitHeight: 5
                                radius: 2.5
                                color: colors.comingSoon
                            }
                            StoreLabel {
                                text: "COMING SOON"
                                pointSize: 8
                                weight: Font.Black
                                tracking: 1.2
                                color: colors.paper
                            }
                        }
                    }
                }
                StoreLabel {
                    visible: detailModel.hasDropSeries
                    text: detailModel.dropSeriesLabel
                    pointSize: 8
                    color: colors.inkAlpha(0.4)
                }
            }
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "closeButton"
                accessibleName: "Close"
                implicitWidth: closeIcon.implicitWidth
                implicitHeight: closeIcon.implicitHeight
                focusRingRadius: width / 2
                onClicked: detailModel.close()
                SymbolIcon {
                    id: closeIcon
                    symbol: "xmark.circle.fill"
                    pointSize: 22
                    color: colors.inkAlpha(0.6)
                }
            }
        }

        // ---- Body ----
        Flickable {
            id: body
            objectName: "detailBody"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: bodyColumn.height + 30 // 10 above, and the size section's 20 below
            boundsBehavior: Flickable.StopAtBounds

            // A plain column: it stacks the sections by their real heights, so wrapped
            // text never overlaps what follows; hidden sections close up.
            Column {
                id: bodyColumn
                x: 20
                y: 10
                width: body.width - 40
                spacing: 24

                // 1. Viewer
                ColumnLayout {
                    width: parent.width
                    spacing: 8

                    Item {
                        id: viewerArea
                        Layout.fillWidth: true
                        implicitHeight: 380
                        Rectangle {
                            anchors.fill: parent
                            radius: 20
                            color: colors.perMode(Qt.rgba(0.08, 0.08, 0.09, 1), Qt.rgba(0.95, 0.95, 0.96, 1))
                        }
                        OnScreenWatcher {
                            id: onScreen
                            anchors.fill: parent
                        }
                        ViewerSlot {
                            objectName: "detailViewer"
                            anchors.fill: parent
                            visible: onScreen.onScreen
                            product: sheet.product
                            initialTextureName: detailModel.resolved3DTexture
                            allowZoom: true
                            showControls: true
                            autoRotate: true
                            isInteractive: true
                            hasKeyboardPriority: true
                        }
                        CornerMask {
                            anchors.fill: parent
                            radius: 20
                            color: colors.paper
                        }
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 2
                        spacing: 6
                        SymbolIcon {
                            symbol: "hand.draw"
                            pointSize: 9
                            color: colors.inkAlpha(0.45)
                        }
                        StoreLabel {
                            text: "DRAG TO ROTATE 360° • [←/→] ARROWS • ZOOM ACTIVE"
                            pointSize: 8
                            tracking: 1
                            color: colors.inkAlpha(0.45)
                        }
                    }
                }

                // 2. Design graphic
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        StoreLabel {
                            text: "DESIGN GRAPHIC:"
                            pointSize: 10
                            tracking: 2
                            color: colors.inkAlpha(0.5)
                        }
                        Item { Layout.fillWidth: true }
                        StoreLabel {
                            objectName: "designName"
                            text: detailModel.selectedDesignName
                            pointSize: 9
                            color: colors.ink
                        }
                    }
                    ListView {
                        id: designChips
                        Layout.fillWidth: true
                        implicitHeight: contentItem.childrenRect.height
                        orientation: ListView.Horizontal
                        spacing: 8
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: detailModel.designVariants

                        delegate: PlainButton {
                            id: designChip
                            required property string modelData
                            required property int index
                            readonly property bool selected: index === detailModel.selectedDesignIndex

                            objectName: "designChip" + index
                            accessibleName: modelData
                            implicitWidth: designRow.implicitWidth + 20
                            implicitHeight: designRow.implicitHeight + 14
                            focusRingRadius: 7
                            onClicked: detailModel.chooseDesign(index)

                            Rectangle {
                                anchors.fill: parent
                                radius: 7
                                color: designChip.selected ? colors.ink
                                                           : colors.perMode(Qt.rgba(1, 1, 1, 0.08), Qt.rgba(0, 0, 0, 0.06))
                                border.width: 1
                                border.color: colors.inkAlpha(designChip.selected ? 0.4 : 0.12)
                            }
                            RowLayout {
                                id: designRow
                                anchors.centerIn: parent
                                spacing: 6
                                Rectangle {
                                    implicitWidth: 5
                                    implicitHeight: 5
                                    radius: 2.5
                                    color: designChip.selected ? colors.comingSoon : Qt.rgba(0.56, 0.56, 0.58, 0.4)
                                }
                                StoreLabel {
                                    text: designChip.modelData
                                    pointSize: 9
                                    tracking: 0.8
                                    color: designChip.selected ? colors.paper : colors.inkAlpha(0.7)
                                }
                            }
                        }
                    }
                }

                // 3. Colourway
                RowLayout {
                    visible: detailModel.hasColorVariants
                    spacing: 12
                    StoreLabel {
                        text: "COLOR:"
                        pointSize: 10
                        tracking: 2
                        color: colors.inkAlpha(0.5)
                    }
                    Repeater {
                        model: detailModel.colorVariants
                        ColorSwatch {
                            required property var modelData
                            required property int index
                            objectName: "detailSwatch" + index
                            accessibleName: modelData.colorName
                            swatchColor: modelData.swatchColor
                            diameter: 24
                            ringColor: colors.ink
                            thinRingOpacity: 0.3
                            selected: index === detailModel.selectedVariantIndex
                            onClicked: detailModel.chooseColorway(index)
                        }
                    }
                    StoreLabel {
                        objectName: "detailColorName"
                        visible: detailModel.hasActiveVariant
                        Layout.leftMargin: 4
                        text: detailModel.activeColorName
                        pointSize: 9
                        color: colors.inkAlpha(0.7)
                    }
                }

                // 4. Title and price
                Column {
                    width: parent.width
                    spacing: 8
                    StoreLabel {
                        objectName: "detailName"
                        width: parent.width
                        text: detailModel.product.name
                        pointSize: 20
                        weight: Font.Black
                        tracking: 1
                        wrapMode: Text.WordWrap
                        color: colors.ink
                    }
                    // Price and note share the first baseline.
                    Item {
                        implicitWidth: retailNote.x + retailNote.implicitWidth
                        implicitHeight: priceText.implicitHeight
                        StoreLabel {
                            id: priceText
                            objectName: "detailPrice"
                            text: detailModel.product.formattedPrice
                            pointSize: 18
                            color: colors.ink
                        }
                        StoreLabel {
                            id: retailNote
                            anchors.left: priceText.right
                            anchors.leftMargin: 8
                            anchors.baseline: priceText.baseline
                            text: "(ESTIMATED DROP RETAIL)"
                            pointSize: 9
                            tracking: 1
                            color: colors.inkAlpha(0.4)
                        }
                    }
                }

                // 5. Reservation notice
                Rectangle {
                    width: parent.width
                    implicitHeight: noticeRow.implicitHeight + 28
                    radius: 10
                    color: colors.inkAlpha(0.05)
                    RowLayout {
                        id: noticeRow
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 12
                        SymbolIcon {
                            symbol: "clock.badge.exclamationmark"
                            pointSize: 16
                            weight: Font.DemiBold
                            color: colors.ink
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            StoreLabel {
                                Layout.fillWidth: true
                                wrapMode: Text.WordWrap
                                text: "DROP ARCHIVE — RESERVATION PHASE"
                                pointSize: 10
                                tracking: 1.2
                                color: colors.ink
                            }
                            StoreBodyText {
                                Layout.fillWidth: true
                                text: "This piece is currently in development and pre-production sampling. Early-access waitlist members will receive priority booking 24h before public drop."
                                pointSize: 10
                                color: colors.inkAlpha(0.65)
                            }
                        }
                    }
                }

                // 6. Divider
                Rectangle {
                    width: parent.width
                    implicitHeight: 1
                    color: colors.inkAlpha(0.15)
                }

                // 7. Description
                ColumnLayout {
                    width: parent.width
                    spacing: 8
                    StoreLabel {
                        text: "SPECIFICATIONS & MATERIALS"
                        pointSize: 10
                        tracking: 2
                        color: colors.inkAlpha(0.5)
                    }
                    StoreBodyText {
                        Layout.fillWidth: true
                        text: detailModel.product.description
                        pointSize: 13
                        extraLineSpacing: 5
                        color: colors.inkAlpha(0.85)
                    }
                }

                // 8. Size
                ColumnLayout {
                    width: parent.width
                    spacing: 12
                    StoreLabel {
                        text: "SELECT PREFERRED SIZE FOR DROP"
                        pointSize: 10
                        tracking: 2
                        color: colors.inkAlpha(0.5)
                    }
                    RowLayout {
                        spacing: 12
                        Repeater {
                            model: detailModel.sizes
                            PlainButton {
                                id: sizeButton
                                required property string modelData
                                readonly property bool selected: detailModel.selectedSize === modelData
                                objectName: "size_" + modelData
                                accessibleName: modelData
                                implicitWidth: 50
                                implicitHeight: 44
                                focusRingRadius: 8
                                onClicked: detailModel.chooseSize(modelData)

                                Rectangle {
                                    anchors.fill: parent
                                    radius: 8
                                    color: sizeButton.selected ? colors.ink : colors.greyLevel(0.15, 0.94)
                                }
                                StoreLabel {
                                    anchors.centerIn: parent
                                    text: sizeButton.modelData
                                    pointSize: 12
                                    color: sizeButton.selected ? colors.paper : colors.ink
                                }
                            }
                        }
                    }
                }
            }
        }

        // ---- Bottom bar ----
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: colors.inkAlpha(0.15)
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: notifyButton.implicitHeight + 28
            color: colors.paper

            PlainButton {
                id: notifyButton
                objectName: "notifyButton"
                accessibleName: "NOTIFY ON DROP — COMING SOON"
                anchors.fill: parent
                anchors.leftMargin: 20
                anchors.rightMargin: 20
                anchors.topMargin: 14
                anchors.bottomMargin: 14
                implicitWidth: notifyRow.implicitWidth + 32
                implicitHeight: notifyRow.implicitHeight + 32
                focusRingRadius: 10
                onClicked: detailModel.notifyOnDrop()

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: colors.ink
                }
                RowLayout {
                    id: notifyRow
                    anchors.centerIn: parent
                    spacing: 8
                    SymbolIcon {
                        symbol: "bell.badge.fill"
                        pointSize: 12
                        weight: Font.Bold
                        color: colors.paper
                    }
                    StoreLabel {
                        text: "NOTIFY ON DROP — COMING SOON"
                        pointSize: 11
                        tracking: 2
                        color: colors.paper
                    }
                }
            }
        }
    }
}
