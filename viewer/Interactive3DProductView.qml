import QtQuick
import QtQuick.Layouts
import Kestvane.Model
import Kestvane.Ui
import Kestvane.Viewer

// A product as a turning 3D garment, with dragging, the viewer keys and an optional
// overlay of controls. Every rule lives in ProductViewerController; this file draws the
// state and forwards input.
Item {
    id: root

    property var product
    property string initialTextureName
    property bool allowZoom: true
    property bool showControls: true
    property bool autoRotate: true
    property bool isInteractive: true
    // The detail sheet's viewer takes the keys while it is on screen.
    property bool hasKeyboardPriority: false
    // Rounded corners for a viewer that fills a rounded card: the corners outside the
    // radius are painted in the colour around the card (a thumbnail draws straight into
    // the window, so it cannot be clipped to a rounded shape).
    property real cornerRadius: 0
    property color cornerMaskColor: "transparent"

    readonly property ProductViewerController controller: controller

    ProductViewerController {
        id: controller
        product: root.product
        initialTextureName: root.initialTextureName
        autoRotate: root.autoRotate
        isInteractive: root.isInteractive
        hasKeyboardPriority: root.hasKeyboardPriority
        showControls: root.showControls
    }

    SceneKitContainer {
        id: viewport
        anchors.fill: parent
        product: root.product
        textureName: controller.currentTextureName
        controller: controller
        renderMode: controller.renderMode
    }

    Item {
        anchors.fill: parent
        clip: true
        visible: root.cornerRadius > 0 && root.cornerMaskColor.a > 0
        Rectangle {
            anchors.fill: parent
            anchors.margins: -root.cornerRadius
            radius: 2 * root.cornerRadius
            color: "transparent"
            border.width: root.cornerRadius
            border.color: root.cornerMaskColor
        }
    }

    // The viewer the user points at or clicks takes the keys; never blocks the card's taps.
    HoverHandler {
        onHoveredChanged: if (hovered) controller.activateForKeys()
    }
    PointHandler {
        onActiveChanged: if (active) controller.activateForKeys()
    }
    DragHandler {
        enabled: root.isInteractive
        target: null
        dragThreshold: 1
        onCentroidChanged: if (active) controller.dragChanged(centroid.pressPosition, centroid.position)
        onActiveChanged: if (!active) controller.dragEnded()
    }

    // Keyboard layer: the same seven shortcuts on every viewer, live on one at a time.
    Shortcut { sequence: "Left"; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_Left) }
    Shortcut { sequence: "Right"; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_Right) }
    Shortcut { sequence: "Up"; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_Up) }
    Shortcut { sequence: "Down"; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_Down) }
    Shortcut { sequence: "="; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_Equal) }
    Shortcut { sequence: "-"; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_Minus) }
    Shortcut { sequence: "R"; enabled: controller.isKeyTarget; onActivated: controller.handleKey(Qt.Key_R) }

    Item {
        id: overlay
        anchors.fill: parent
        visible: root.showControls
        clip: true // a narrow viewer never spills its controls onto its neighbours

        // Top bar: badge, then the preset angles at the right.
        RowLayout {
            anchors { top: parent.top; left: parent.left; right: parent.right; topMargin: 14; leftMargin: 14; rightMargin: 14 }
            spacing: 8

            OverlayCapsule {
                fillOpacity: 0.65
                edgeOpacity: 0.2
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 8
                Accessible.role: Accessible.StaticText
                Accessible.name: "INTERACTIVE 3D"
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon { symbol: "cube.transparent"; pointSize: 10; weight: Font.Bold; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "INTERACTIVE 3D"
                        color: "white"
                        font: Fonts.mono(8, Font.Black, 1.5)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Row {
                spacing: 4
                Repeater {
                    model: controller.presetTitles
                    OverlayCapsule {
                        required property string modelData
                        required property int index
                        edgeOpacity: 0.15
                        width: presetLabel.implicitWidth + 14
                        height: presetLabel.implicitHeight + 8
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData
                        Accessible.onPressAction: controller.pressPreset(index)
                        Text {
                            id: presetLabel
                            anchors.centerIn: parent
                            text: modelData
                            color: Qt.rgba(1, 1, 1, 0.85)
                            font: Fonts.mono(8, Font.Bold, 1)
                        }
                        TapHandler { onTapped: controller.pressPreset(index) }
                    }
                }
            }
        }

        // Bottom bar: swatches, space, play/pause, zoom, reset.
        RowLayout {
            anchors { bottom: parent.bottom; left: parent.left; right: parent.right; bottomMargin: 12; leftMargin: 14; rightMargin: 14 }
            spacing: 10

            OverlayCapsule {
                visible: controller.hasColorways
                Layout.alignment: Qt.AlignBottom
                implicitWidth: swatchRow.implicitWidth + 20
                implicitHeight: swatchRow.implicitHeight + 12
                Row {
                    id: swatchRow
                    anchors.centerIn: parent
                    spacing: 8
                    Repeater {
                        model: controller.colorways
                        Item {
                            required property var modelData
                            required property int index
                            width: 20
                            height: 20
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.colorName
                            Accessible.onPressAction: controller.selectColorway(index)
                            Rectangle {
                                anchors.fill: parent
                                radius: width / 2
                                color: Qt.rgba(modelData.swatchColor.red, modelData.swatchColor.green,
                                               modelData.swatchColor.blue, modelData.swatchColor.opacity)
                                border.width: 1
                                border.color: Qt.rgba(1, 1, 1, 0.3)
                            }
                            Rectangle { // selection ring, 3 points outside the swatch
                                anchors.fill: parent
                                anchors.margins: -3
                                radius: width / 2
                                color: "transparent"
                                border.color: "white"
                                border.width: 2
                                visible: index === controller.selectedColorwayIndex
                            }
                            TapHandler { onTapped: controller.selectColorway(index) }
                        }
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                Layout.alignment: Qt.AlignBottom
                implicitWidth: 26
                implicitHeight: 26
                radius: 13
                color: Qt.rgba(0, 0, 0, 0.55)
                Accessible.role: Accessible.Button
                Accessible.name: controller.isAutoSpinning ? "pause" : "play"
                Accessible.onPressAction: controller.toggleAutoSpin()
                SymbolIcon {
                    anchors.centerIn: parent
                    pointSize: 18
                    color: "white"
                    symbol: controller.isAutoSpinning ? "pause.circle.fill" : "play.circle.fill"
                }
                TapHandler { onTapped: controller.toggleAutoSpin() }
            }
            OverlayCapsule {
                visible: root.allowZoom
                Layout.alignment: Qt.AlignBottom
                implicitWidth: zoomRow.implicitWidth
                implicitHeight: 26
                Row {
                    id: zoomRow
                    spacing: 2
                    Item {
                        width: 26; height: 26
                        Accessible.role: Accessible.Button
                        Accessible.name: "zoom in"
                        Accessible.onPressAction: controller.zoomIn()
                        SymbolIcon { anchors.centerIn: parent; symbol: "plus"; pointSize: 11; weight: Font.Bold; color: "white" }
                        TapHandler { onTapped: controller.zoomIn() }
                    }
                    Item {
                        width: 26; height: 26
                        Accessible.role: Accessible.Button
                        Accessible.name: "zoom out"
                        Accessible.onPressAction: controller.zoomOut()
                        SymbolIcon { anchors.centerIn: parent; symbol: "minus"; pointSize: 11; weight: Font.Bold; color: "white" }
                        TapHandler { onTapped: controller.zoomOut() }
                    }
                }
            }
            OverlayCapsule {
                Layout.alignment: Qt.AlignBottom
                implicitWidth: resetRow.implicitWidth + 16
                implicitHeight: resetRow.implicitHeight + 12
                Accessible.role: Accessible.Button
                Accessible.name: "RESET"
                Accessible.onPressAction: controller.reset()
                Row {
                    id: resetRow
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon { symbol: "arrow.counterclockwise"; pointSize: 9; weight: Font.Bold; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "RESET"
                        color: "white"
                        font: Fonts.mono(8, Font.Bold)
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                TapHandler { onTapped: controller.reset() }
            }
        }
    }
}
