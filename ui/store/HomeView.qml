import QtQuick
import QtQuick.Layouts
import Kestvane.State
import Kestvane.Store
import Kestvane.Ui

// The home page: the collection's announcement with its two calls to action, then the six
// featured products, with the brand values after the first of them.
Item {
    id: home

    property CartState cartState

    StorePalette {
        id: colors
        dark: home.cartState ? home.cartState.isDarkMode : true
    }
    HomeModel {
        id: homeModel
        cartState: home.cartState
    }

    Rectangle {
        anchors.fill: parent
        color: colors.paper
    }

    Flickable {
        id: page
        objectName: "homePage"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: page.width
            spacing: 28

            // ---- Hero block ----
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 16
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                spacing: 16

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: statusRow.implicitWidth + 24
                    implicitHeight: statusRow.implicitHeight + 12
                    radius: height / 2
                    color: "transparent"
                    border.width: 1
                    border.color: colors.inkAlpha(0.25)

                    RowLayout {
                        id: statusRow
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            implicitWidth: 6
                            implicitHeight: 6
                            radius: 3
                            color: colors.comingSoon
                        }
                        StoreLabel {
                            text: "COLLECTION 001 — COMING SOON"
                            pointSize: 9
                            tracking: 2
                            color: colors.inkAlpha(0.85)
                        }
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    StoreLabel {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "KESTVANE"
                        pointSize: 38
                        weight: Font.Black
                        tracking: 4
                        color: colors.ink
                    }
                    StoreLabel {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "ARCHITECTURAL GARMENTS, BUILT TO LAST"
                        pointSize: 11
                        tracking: 3.5
                        color: colors.inkAlpha(0.5)
                    }
                }

                StoreBodyText {
                    Layout.fillWidth: true
                    Layout.leftMargin: 24
                    Layout.rightMargin: 24
                    horizontalAlignment: Text.AlignHCenter
                    pointSize: 12
                    extraLineSpacing: 4
                    color: colors.inkAlpha(0.7)
                    text: "Every piece starts as a pattern drawn to the body, is cut from heavyweight organic cloth and is made in small, numbered runs by the same workshop from first sample to final stitch."
                }

                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 8
                    spacing: 12

                    PlainButton {
                        objectName: "viewCollectionButton"
                        accessibleName: "VIEW COLLECTION"
                        implicitWidth: viewRow.implicitWidth + 44
                        implicitHeight: viewRow.implicitHeight + 28
                        onClicked: homeModel.viewCollection()

                        Rectangle {
                            anchors.fill: parent
                            radius: 6
                            color: colors.ink
                        }
                        RowLayout {
                            id: viewRow
                            anchors.centerIn: parent
                            spacing: 8
                            StoreLabel {
                                text: "VIEW COLLECTION"
                                pointSize: 11
                                tracking: 2
                                color: colors.paper
                            }
                            SymbolIcon {
                                symbol: "arrow.right"
                                pointSize: 12
                                weight: Font.Bold
                                color: colors.paper
                            }
                        }
                    }

                    PlainButton {
                        objectName: "dropWaitlistButton"
                        accessibleName: "DROP WAITLIST"
                        implicitWidth: waitRow.implicitWidth + 36
                        implicitHeight: waitRow.implicitHeight + 28
                        onClicked: homeModel.openWaitlist()

                        Rectangle {
                            anchors.fill: parent
                            radius: 6
                            color: "transparent"
                            border.width: 1
                            border.color: colors.inkAlpha(colors.dark ? 0.3 : 0.2)
                        }
                        RowLayout {
                            id: waitRow
                            anchors.centerIn: parent
                            spacing: 6
                            SymbolIcon {
                                symbol: "bell.badge.fill"
                                pointSize: 11
                                color: colors.ink
                            }
                            StoreLabel {
                                text: "DROP WAITLIST"
                                pointSize: 11
                                tracking: 2
                                color: colors.ink
                            }
                        }
                    }
                }
            }

            // ---- Featured list ----
            Repeater {
                model: homeModel.featuredProducts

                ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index

                    Layout.fillWidth: true
                    spacing: 28

                    FeaturedProductCard {
                        objectName: "featuredCard" + entry.index
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.bottomMargin: 40
                        product: entry.modelData
                        cartState: home.cartState
                    }
                    ValuesGrid {
                        objectName: "valuesGrid"
                        visible: entry.index === 0
                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        Layout.bottomMargin: 40
                        cartState: home.cartState
                    }
                }
            }
        }
    }
}
