import QtQuick
import QtQuick.Layouts
import Kestvane.State
import Kestvane.Store
import Kestvane.Ui

// The collection: a search field, the category chips, then one shelf per category (or a
// message when nothing matches). The filtering is CatalogModel's; this only shows it.
Item {
    id: screen

    property CartState cartState
    // For tests and the shell: the model behind the screen.
    readonly property CatalogModel catalog: catalogModel

    StorePalette {
        id: colors
        dark: screen.cartState ? screen.cartState.isDarkMode : true
    }
    CatalogModel {
        id: catalogModel
    }

    // Called each time the screen is shown again (the shell keeps it built).
    function screenShown() {
        catalogModel.startAfresh()
        shelves.positionViewAtBeginning()
        chips.positionViewAtBeginning()
    }

    Rectangle {
        anchors.fill: parent
        color: colors.paper
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // ---- Search bar ----
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 12
            implicitHeight: searchRow.implicitHeight + 20
            radius: 8
            color: colors.greyLevel(0.12, 0.94)

            RowLayout {
                id: searchRow
                anchors.fill: parent
                anchors.leftMargin: 14
                anchors.rightMargin: 14
                anchors.topMargin: 10
                anchors.bottomMargin: 10
                spacing: 8

                SymbolIcon {
                    symbol: "magnifyingglass"
                    pointSize: 13
                    weight: Font.Bold
                    color: colors.inkAlpha(0.4)
                }
                TextInput {
                    id: searchField
                    objectName: "searchField"
                    Layout.fillWidth: true
                    font: Fonts.mono(11, Font.Bold, 0)
                    color: colors.ink
                    selectionColor: colors.inkAlpha(0.3)
                    selectedTextColor: colors.ink
                    clip: true
                    selectByMouse: true
                    text: catalogModel.searchText
                    onTextEdited: catalogModel.searchText = text
                    Accessible.role: Accessible.EditableText
                    Accessible.name: "SEARCH COLLECTION..."

                    StoreLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: searchField.text.length === 0
                        text: "SEARCH COLLECTION..."
                        pointSize: 11
                        color: colors.inkAlpha(0.3)
                        Accessible.ignored: true
                    }
                }
                PlainButton {
                    objectName: "clearSearchButton"
                    accessibleName: "Clear search"
                    visible: catalogModel.showsClearButton
                    implicitWidth: clearIcon.implicitWidth
                    implicitHeight: clearIcon.implicitHeight
                    focusRingRadius: width / 2
                    onClicked: catalogModel.clearSearch()
                    SymbolIcon {
                        id: clearIcon
                        symbol: "xmark.circle.fill"
                        pointSize: 13
                        color: colors.inkAlpha(0.4)
                    }
                }
            }
        }

        // ---- Category chips ----
        ListView {
            id: chips
            objectName: "categoryChips"
            Layout.fillWidth: true
            implicitHeight: contentItem.childrenRect.height + 24
            orientation: ListView.Horizontal
            spacing: 10
            leftMargin: 20
            rightMargin: 20
            topMargin: 12
            bottomMargin: 12
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: catalogModel.categories

            Rectangle {
                z: -1
                parent: chips
                anchors.fill: parent
                color: colors.paper
            }

            delegate: PlainButton {
                id: chip
                required property string modelData
                readonly property bool selected: catalogModel.selectedCategory === modelData

                objectName: "chip_" + modelData
                accessibleName: modelData
                implicitWidth: chipLabel.implicitWidth + 28
                implicitHeight: chipLabel.implicitHeight + 16
                focusRingRadius: height / 2
                onClicked: catalogModel.chooseCategory(modelData)

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: chip.selected ? colors.ink : colors.greyLevel(0.15, 0.93)
                    Behavior on color {
                        enabled: catalogModel.sectionsMotion.animated
                        ColorAnimation {
                            duration: catalogModel.sectionsMotion.durationMs
                            easing: catalogModel.sectionsMotion.easing
                        }
                    }
                }
                StoreLabel {
                    id: chipLabel
                    anchors.centerIn: parent
                    text: chip.modelData
                    pointSize: 10
                    tracking: 1.5
                    color: chip.selected ? colors.paper : colors.ink
                }
            }
        }

        // ---- Shelves, or nothing found ----
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: shelves
                objectName: "shelves"
                anchors.fill: parent
                visible: !catalogModel.showsEmptyState
                clip: true
                // The gap between shelves belongs to each shelf, so a hidden shelf takes
                // no room at all.
                spacing: 0
                topMargin: 20
                bottomMargin: 40 - shelves.shelfGap
                boundsBehavior: Flickable.StopAtBounds
                // Every shelf is kept once built: the ones in sight are built at once, the
                // rest in the background over the next frames, so scrolling never has to
                // build (or tear down) a 3D scene. Shelves and cards that the search or the
                // chip leave out are hidden, not removed; off-screen thumbnails are hidden
                // too and draw nothing (OnScreenWatcher in ProductCard).
                cacheBuffer: 100000
                model: catalogModel.sections

                readonly property real shelfGap: 28
                readonly property var motion: catalogModel.sectionsMotion

                delegate: Item {
                    id: shelfSlot
                    objectName: "shelfSlot"
                    width: ListView.view.width
                    height: model.shown ? shelf.implicitHeight + shelves.shelfGap : 0
                    visible: opacity > 0
                    opacity: model.shown ? 1 : 0

                    Behavior on height {
                        enabled: shelves.motion.animated
                        NumberAnimation {
                            duration: shelves.motion.durationMs
                            easing: shelves.motion.easing
                        }
                    }
                    Behavior on opacity {
                        enabled: shelves.motion.animated
                        NumberAnimation {
                            duration: shelves.motion.durationMs
                            easing: shelves.motion.easing
                        }
                    }

                    CategoryShelf {
                        id: shelf
                        width: parent.width
                        category: model.category
                        countText: model.countText
                        products: model.products
                        cartState: screen.cartState
                    }
                }
            }

            ColumnLayout {
                objectName: "emptyState"
                anchors.fill: parent
                visible: catalogModel.showsEmptyState
                spacing: 12

                Item { Layout.fillHeight: true }
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    symbol: "text.magnifyingglass"
                    pointSize: 32
                    color: colors.inkAlpha(0.3)
                }
                StoreLabel {
                    Layout.alignment: Qt.AlignHCenter
                    text: "NO PRODUCTS FOUND"
                    pointSize: 11
                    tracking: 2
                    color: colors.inkAlpha(0.5)
                }
                Item { Layout.fillHeight: true }
            }
        }
    }
}
