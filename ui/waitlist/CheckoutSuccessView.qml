import QtQuick
import QtQuick.Layouts
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui
import Kestvane.Waitlist

// The drop-alert confirmation sheet's content: the seal, the heading with a freshly drawn
// waitlist reference, the summary of the saved alerts, the notice and RETURN TO SHOP.
// The sheet around it is the shell's; the view sets no size of its own.
Item {
    id: root

    property CartState cartState
    readonly property alias confirmation: confirmation

    implicitWidth: 460
    implicitHeight: 720

    CheckoutConfirmation {
        id: confirmation
        cartState: root.cartState
    }
    Palette {
        id: palette
        dark: root.cartState ? root.cartState.isDarkMode : true
    }

    // Read the palette's properties here (not its invokables) so that bindings follow a
    // change of mode.
    function inkAt(opacity) {
        return Qt.rgba(palette.ink.r, palette.ink.g, palette.ink.b, opacity)
    }
    function grey(darkLevel, lightLevel) {
        const v = palette.dark ? darkLevel : lightLevel
        return Qt.rgba(v, v, v, 1)
    }

    Rectangle {
        anchors.fill: parent
        color: palette.paper
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 24

        Item { Layout.fillHeight: true }

        // Seal
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 84
            Layout.preferredHeight: 84
            radius: 42
            color: root.inkAt(0.1)
            SymbolIcon {
                anchors.centerIn: parent
                symbol: "checkmark.seal.fill"
                pointSize: 46
                color: palette.ink
            }
        }

        // Heading
        Column {
            Layout.alignment: Qt.AlignHCenter
            spacing: 8
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("YOU'RE ON THE LIST")
                font: Fonts.mono(20, Font.Black, 3)
                color: palette.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                objectName: "referenceText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: confirmation.referenceLine
                font: Fonts.mono(10, Font.Bold, 1.5)
                color: root.inkAt(0.5)
                Accessible.name: text
            }
        }

        // Summary
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.preferredHeight: summary.implicitHeight + 40
            radius: 14
            color: root.grey(0.1, 0.95)

            Column {
                id: summary
                x: 20
                y: 20
                width: parent.width - 40
                spacing: 12
                RowLayout {
                    width: parent.width
                    Text {
                        text: qsTr("ITEMS SAVED:")
                        font: Fonts.mono(11, Font.Bold)
                        color: root.inkAt(0.6)
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        objectName: "itemsSavedText"
                        text: confirmation.itemsSaved
                        font: Fonts.mono(14, Font.Bold)
                        color: palette.ink
                        Accessible.name: qsTr("ITEMS SAVED:") + " " + text
                    }
                }
                RowLayout {
                    width: parent.width
                    Text {
                        text: qsTr("STATUS:")
                        font: Fonts.mono(11, Font.Bold)
                        color: root.inkAt(0.6)
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: qsTr("EARLY ACCESS LIST")
                        font: Fonts.mono(11, Font.Bold)
                        color: palette.ink
                        Accessible.name: qsTr("STATUS:") + " " + text
                    }
                }
            }
        }

        // Notice
        Text {
            objectName: "noticeText"
            Layout.fillWidth: true
            Layout.leftMargin: 32
            Layout.rightMargin: 32
            text: confirmation.notice
            font: Fonts.system(11)
            color: root.inkAt(0.6)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.ceil(noticeMetrics.height) + 4
            Accessible.name: text
            FontMetrics {
                id: noticeMetrics
                font: Fonts.system(11)
            }
        }

        Item { Layout.fillHeight: true }

        PlainButton {
            objectName: "returnButton"
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.bottomMargin: 24
            implicitWidth: returnLabel.implicitWidth + 32
            implicitHeight: returnLabel.implicitHeight + 32
            accessibleName: qsTr("RETURN TO SHOP")
            focusRingRadius: 10
            Rectangle {
                anchors.fill: parent
                radius: 10
                color: palette.ink
            }
            Text {
                id: returnLabel
                anchors.centerIn: parent
                text: qsTr("RETURN TO SHOP")
                font: Fonts.mono(11, Font.Bold, 2)
                color: palette.paper
            }
            onClicked: confirmation.returnToShop()
        }
    }
}
