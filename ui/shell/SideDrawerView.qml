import QtQuick
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui
import Kestvane.Shell

// The panel that slides in from the left over a dimmed backdrop: brand heading, navigation
// rows, the saved drop alerts and the button that confirms them. Draws nothing while closed.
Item {
    id: drawer

    required property CartState cartState
    readonly property bool isOpen: controller.isOpen
    readonly property var motion: cartState.motions.isDrawerOpen !== undefined ? cartState.motions.isDrawerOpen : Motions.none
    readonly property alias closeButton: closeButton
    // Where keyboard focus goes back to when the drawer closes with focus inside it.
    property Item returnFocusTo

    // A keyboard user who opens the drawer lands in it, and back where they were on closing.
    onIsOpenChanged: {
        const focused = Window.activeFocusItem;
        if (isOpen && focused && focused.activeFocusOnTab)
            closeButton.forceActiveFocus();
        else if (!isOpen && panelScope.activeFocus && returnFocusTo)
            returnFocusTo.forceActiveFocus();
    }

    visible: isOpen || backdrop.opacity > 0 || panel.x > -panel.width - 20

    DrawerController {
        id: controller
        cartState: drawer.cartState
    }

    Tones {
        id: colors
        dark: drawer.cartState.isDarkMode
    }

    Rectangle {
        id: backdrop
        objectName: "drawerBackdrop"
        anchors.fill: parent
        color: "black"
        opacity: drawer.isOpen ? 0.4 : 0
        visible: opacity > 0

        Behavior on opacity  {
            enabled: drawer.motion.animated
            NumberAnimation {
                duration: drawer.motion.durationMs
                easing: drawer.motion.easing
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: drawer.isOpen
            onClicked: controller.close()
        }
    }

    SoftShadow {
        x: panel.x
        width: panel.width
        height: panel.height
        visible: panel.visible
        color: Qt.rgba(0, 0, 0, 0.2)
        blurRadius: 10
        offsetX: 5
    }

    Rectangle {
        id: panel
        objectName: "drawerPanel"
        width: Math.min(310, drawer.width)
        height: drawer.height
        // Off-screen by its width plus its shadow while closed.
        x: drawer.isOpen ? 0 : -width - 20
        visible: x > -width - 20
        color: colors.modeGrey(0.08, 1.0)

        Accessible.role: Accessible.Pane
        Accessible.name: qsTr("Menu")
        Accessible.ignored: !drawer.isOpen

        Behavior on x  {
            enabled: drawer.motion.animated
            NumberAnimation {
                duration: drawer.motion.durationMs
                easing: drawer.motion.easing
            }
        }

        // Clicks on the panel's empty parts stay on the panel.
        MouseArea {
            anchors.fill: parent
        }

        FocusScope {
            id: panelScope
            anchors.fill: parent

            Column {
                id: content
                anchors.fill: parent
                anchors.leftMargin: 24
                anchors.rightMargin: 24
                spacing: 20

                // Heading row, 16 from the top.
                Item {
                    width: parent.width
                    height: 16 + Math.max(heading.implicitHeight, closeButton.height)

                    Column {
                        id: heading
                        y: 16 + (parent.height - 16 - implicitHeight) / 2
                        spacing: 4

                        Text {
                            text: qsTr("KESTVANE")
                            font: Fonts.mono(22, Font.Black, 3)
                            color: colors.ink
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                            Accessible.ignored: !visible || !enabled
                        }
                        Text {
                            text: qsTr("COLLECTION 001 · COMING SOON")
                            font: Fonts.mono(8, Font.Bold, 2)
                            color: colors.inkTint(0.5)
                        }
                    }

                    PlainButton {
                        id: closeButton
                        objectName: "drawerCloseButton"
                        anchors.right: parent.right
                        y: 16 + (parent.height - 16 - height) / 2
                        width: closeIcon.implicitWidth + 16
                        height: closeIcon.implicitHeight + 16
                        accessibleName: qsTr("Close menu")
                        onClicked: controller.close()

                        SymbolIcon {
                            id: closeIcon
                            anchors.centerIn: parent
                            symbol: "xmark"
                            pointSize: 14
                            weight: Font.Bold
                            color: colors.ink
                        }
                    }
                }

                ShellDivider {
                    cartState: drawer.cartState
                }

                Column {
                    width: parent.width
                    spacing: 14

                    DrawerLink {
                        objectName: "homeLink"
                        width: parent.width
                        cartState: drawer.cartState
                        title: qsTr("HOME / HERO")
                        icon: "house.fill"
                        isSelected: controller.isHomeSelected
                        onAction: controller.goHome()
                    }
                    DrawerLink {
                        objectName: "collectionLink"
                        width: parent.width
                        cartState: drawer.cartState
                        title: qsTr("COLLECTION 001")
                        icon: "square.grid.2x2.fill"
                        isSelected: controller.isCatalogSelected
                        onAction: controller.goCatalog()
                    }
                    DrawerLink {
                        objectName: "waitlistLink"
                        width: parent.width
                        cartState: drawer.cartState
                        title: controller.waitlistTitle
                        icon: controller.waitlistIcon
                        onAction: controller.openWaitlist()
                    }
                    DrawerLink {
                        objectName: "modeLink"
                        width: parent.width
                        cartState: drawer.cartState
                        title: controller.modeTitle
                        icon: controller.modeIcon
                        onAction: controller.toggleDarkMode()
                    }
                }

                ShellDivider {
                    cartState: drawer.cartState
                }

                // Drop alerts.
                Column {
                    width: parent.width
                    spacing: 12

                    Item {
                        width: parent.width
                        height: Math.max(sectionTitle.implicitHeight, countLabel.implicitHeight)

                        Text {
                            id: sectionTitle
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("DROP ALERTS")
                            font: Fonts.mono(10, Font.Bold, 2)
                            color: colors.inkTint(0.6)
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                            Accessible.ignored: !visible || !enabled
                        }
                        Text {
                            id: countLabel
                            objectName: "alertCount"
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: controller.countText
                            font: Fonts.mono(10, Font.Bold)
                            color: colors.ink
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                            Accessible.ignored: !visible || !enabled
                        }
                    }

                    Flickable {
                        id: alertList
                        objectName: "alertList"
                        visible: controller.hasAlerts
                        width: parent.width
                        height: Math.min(alertColumn.implicitHeight, 180)
                        contentWidth: width
                        contentHeight: alertColumn.implicitHeight
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Saved drop alerts")
                    Accessible.ignored: !visible

                        Column {
                            id: alertColumn
                            width: alertList.width
                            spacing: 10

                            Repeater {
                                objectName: "alertRows"
                                model: drawer.cartState.cartItems

                                DrawerAlertRow {
                                    required property var modelData
                                    width: alertColumn.width
                                    cartState: drawer.cartState
                                    item: modelData
                                    onRemove: controller.removeAlert(modelData.id)
                                // A row reached with Tab scrolls into view.
                                onHoldsFocusChanged: if (holdsFocus) alertList.contentY = controller.revealOffset(y, height, alertList.contentY, alertList.height, alertList.contentHeight)
                                }
                            }
                        }
                    }

                    PlainButton {
                        id: confirmButton
                        objectName: "confirmButton"
                        visible: controller.hasAlerts
                        width: parent.width
                        height: confirmLabel.implicitHeight + 28
                        accessibleName: controller.confirmTitle
                        focusRingRadius: 8
                        onClicked: controller.confirm()

                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: colors.ink
                        }
                        Text {
                            id: confirmLabel
                            anchors.centerIn: parent
                            text: controller.confirmTitle
                            font: Fonts.mono(11, Font.Bold, 2)
                            color: colors.paper
                        }
                    }

                    Text {
                        id: emptyText
                        objectName: "emptyAlertsText"
                        visible: !controller.hasAlerts
                        width: parent.width
                        topPadding: 12
                        bottomPadding: 12
                        text: qsTr("No drop alerts saved yet.\nTap 'ALERT' on any piece to be notified when it drops.")
                        font: Fonts.system(11)
                        color: colors.inkTint(0.5)
                        wrapMode: Text.WordWrap
                        lineHeightMode: Text.FixedHeight
                        lineHeight: emptyMetrics.lineSpacing + 3
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        Accessible.ignored: !visible || !enabled

                        FontMetrics {
                            id: emptyMetrics
                            font: emptyText.font
                        }
                    }
                }
            }
        }
    }
}
