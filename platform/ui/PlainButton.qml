import QtQuick

// A button drawn as its label alone: whatever is placed inside is the label, and the whole
// rectangle is clickable. Give it a size (the label is usually centred in it). Reachable with Tab, pressed with Enter, Return or Space, and shown
// in the accessibility tree as a button with `accessibleName` and a Press action.
Item {
    id: button

    default property alias label: labelHolder.data
    property string accessibleName
    property string accessibleDescription
    property real focusRingRadius: 6
    readonly property bool pressed: mouse.pressed

    signal clicked()

    activeFocusOnTab: enabled

    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.onPressAction: if (button.enabled) button.clicked()
    // Hidden buttons, and those under a modal layer, are not offered to assistive tools.
    Accessible.ignored: !visible || !enabled

    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()
    Keys.onSpacePressed: button.clicked()

    Item {
        id: labelHolder
        anchors.fill: parent
        // The plain style dims the label a little while it is held down.
        opacity: mouse.pressed && mouse.containsMouse ? 0.65 : 1
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: button.clicked()
    }

    // Keyboard focus ring, outside the label so it never shifts the layout.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: button.focusRingRadius + 3
        color: "transparent"
        border.width: 2
        border.color: Qt.rgba(0.04, 0.52, 1.0, 0.85)
        visible: button.activeFocus
    }
}
