import QtQuick
import QtQuick.Layouts
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui
import Kestvane.Shell

// The bar at the top of the main screen: wordmark, drawer button, mode switch, alerts
// button with its badge, and the two screen pills. Dragging its empty area moves the
// window, which has no title bar of its own.
Rectangle {
    id: header

    required property CartState cartState
    readonly property alias drawerButton: drawerButton

    implicitWidth: column.implicitWidth + 40
    implicitHeight: column.implicitHeight + 18
    color: colors.paper

    Tones {
        id: colors
        dark: header.cartState.isDarkMode
    }

    HeaderController {
        id: controller
        cartState: header.cartState
        emblemAvailable: ShellMedia.imageExists("ThreeVexilIcon")
    }

    WindowChrome {
        id: chrome
        window: header.Window.window
    }

    MouseArea {
        objectName: "windowDragArea"
        anchors.fill: parent
        onPressed: mouse => chrome.startMove(mapToGlobal(mouse.x, mouse.y))
        onPositionChanged: mouse => chrome.dragTo(mapToGlobal(mouse.x, mouse.y))
        onReleased: chrome.endDrag()
        onCanceled: chrome.endDrag()
    }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.topMargin: 10
        spacing: 10

        // Top row: the wordmark on its own layer, centred whatever the buttons' widths.
        Item {
            width: parent.width
            height: Math.max(controls.implicitHeight, wordmark.implicitHeight)

            PlainButton {
                id: wordmark
                objectName: "wordmark"
                anchors.centerIn: parent
                width: wordmarkText.implicitWidth
                height: wordmarkText.implicitHeight
                accessibleName: wordmarkText.text
                onClicked: controller.tapWordmark()

                Text {
                    id: wordmarkText
                    text: qsTr("KESTVANE")
                    font: Fonts.mono(18, Font.Black, 3.5)
                    color: colors.ink
                }
            }

            RowLayout {
                id: controls
                anchors.fill: parent
                spacing: 8

                PlainButton {
                    id: drawerButton
                    objectName: "drawerButton"
                    Layout.preferredWidth: 36
                    Layout.preferredHeight: 36
                    accessibleName: controller.drawerActionName
                    onClicked: controller.toggleDrawer()

                    ImageSlot {
                        visible: controller.showsEmblem
                        anchors.centerIn: parent
                        width: 28
                        height: 28
                        imageName: "ThreeVexilIcon"
                        fallbackIcon: "line.3.horizontal"
                        color: colors.ink
                    }
                    SymbolIcon {
                        visible: !controller.showsEmblem
                        anchors.centerIn: parent
                        symbol: "line.3.horizontal"
                        pointSize: 16
                        weight: Font.Bold
                        color: colors.ink
                    }
                }

                Item { Layout.fillWidth: true }

                Row {
                    spacing: 10

                    PlainButton {
                        objectName: "modeSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 30
                        height: 30
                        accessibleName: controller.modeActionName
                        onClicked: controller.toggleDarkMode()

                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: controller.modeSymbol
                            pointSize: 13
                            weight: Font.Medium
                            color: colors.ink
                        }
                    }

                    PlainButton {
                        objectName: "alertsButton"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        accessibleName: controller.alertsActionName
                        onClicked: controller.toggleDrawer()

                        SymbolIcon {
                            anchors.centerIn: parent
                            symbol: "bell.badge"
                            pointSize: 15
                            weight: Font.DemiBold
                            color: colors.ink
                        }

                        // The count on a circle, its top-right corner 4 right of and 2 above the bell's.
                        Rectangle {
                            objectName: "alertsBadge"
                            visible: controller.showsBadge
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.rightMargin: -4
                            anchors.topMargin: -2
                            width: Math.max(badgeText.implicitWidth, badgeText.implicitHeight) + 6
                            height: width
                            radius: width / 2
                            color: colors.ink

                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: controller.badgeText
                                font: Fonts.mono(8, Font.Bold)
                                color: colors.paper
                            }
                        }
                    }
                }
            }
        }

        // Pill row.
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            HeaderPill {
                objectName: "lookbookPill"
                cartState: header.cartState
                symbol: "sparkles"
                title: qsTr("LOOKBOOK")
                selected: controller.isHomeSelected
                onClicked: controller.showHome()
            }
            HeaderPill {
                objectName: "collectionPill"
                cartState: header.cartState
                symbol: "square.grid.2x2.fill"
                title: qsTr("COLLECTION 001")
                selected: controller.isCatalogSelected
                onClicked: controller.showCatalog()
            }
        }
    }
}
