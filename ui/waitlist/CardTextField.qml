import QtQuick
import Kestvane.Platform
import Kestvane.Ui

// A single-line field without a box: the label sits inside as a placeholder while the text
// is empty, over a thin separator; a thicker line grows from the centre while it has focus.
// Two-way use: `text: model.value; onTextChanged: model.value = text`.
Column {
    id: field

    property string label
    property alias text: input.text
    property bool isSecure: false
    property Component rightElement: null
    property color textColor: "black"
    property color separatorColor: Qt.rgba(0, 0, 0, 0.12)
    property color placeholderColor: Qt.rgba(0, 0, 0, 0.35)
    readonly property bool isFocused: input.activeFocus
    readonly property bool placeholderShown: input.text.length === 0

    readonly property var focusMotion: Motions.easeOut(0.25)

    spacing: 8

    Item {
        id: row
        width: field.width
        height: 28

        Placeholder {
            id: entry
            anchors.left: parent.left
            anchors.right: right.active ? right.left : parent.right
            anchors.rightMargin: right.active ? 8 : 0
            height: parent.height
            when: field.placeholderShown
            alignment: Qt.AlignLeft | Qt.AlignVCenter
            placeholder: Text {
                objectName: "placeholder"
                text: field.label
                font: Fonts.mono(10, Font.Bold, 1.5)
                color: field.placeholderColor
                Accessible.ignored: true
            }

            TextInput {
                id: input
                objectName: "input"
                width: entry.width
                height: entry.height
                verticalAlignment: TextInput.AlignVCenter
                font: Fonts.mono(13, Font.Normal)
                color: field.textColor
                selectionColor: Qt.rgba(field.textColor.r, field.textColor.g, field.textColor.b, 0.25)
                selectedTextColor: field.textColor
                echoMode: field.isSecure ? TextInput.Password : TextInput.Normal
                passwordCharacter: "•"
                selectByMouse: true
                clip: true
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.name: field.label
            }
        }

        Loader {
            id: right
            active: field.rightElement !== null
            sourceComponent: field.rightElement
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    Item {
        width: field.width
        height: 2

        Rectangle {
            objectName: "separator"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 1
            color: field.separatorColor
        }
        Rectangle {
            objectName: "focusLine"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 2
            color: field.textColor
            transform: Scale {
                id: grow
                origin.x: field.width / 2
                xScale: field.isFocused ? 1 : 0
                Behavior on xScale {
                    NumberAnimation {
                        duration: field.focusMotion.durationMs
                        easing: field.focusMotion.easing
                    }
                }
            }
            readonly property real growth: grow.xScale
        }
    }
}
