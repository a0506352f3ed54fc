import QtQuick

// Layers `placeholder` behind the content, both placed by `alignment`. The placeholder is
// drawn while `when` is true and is transparent otherwise, keeping its place in the layout.
Item {
    id: stack

    property bool when: false
    property int alignment: Qt.AlignLeft | Qt.AlignVCenter
    property Item placeholder: null
    default property Item content: null

    implicitWidth: Math.max(placeholder ? placeholder.implicitWidth : 0, content ? content.implicitWidth : 0)
    implicitHeight: Math.max(placeholder ? placeholder.implicitHeight : 0, content ? content.implicitHeight : 0)

    function xFor(item) {
        if (alignment & Qt.AlignRight)
            return width - item.width
        if (alignment & Qt.AlignHCenter)
            return (width - item.width) / 2
        return 0
    }
    function yFor(item) {
        if (alignment & Qt.AlignTop)
            return 0
        if (alignment & Qt.AlignBottom)
            return height - item.height
        return (height - item.height) / 2
    }

    Item {
        id: placeholderLayer
        anchors.fill: parent
        opacity: stack.when ? 1 : 0
    }
    Item {
        id: contentLayer
        anchors.fill: parent
    }

    onPlaceholderChanged: if (placeholder) placeholder.parent = placeholderLayer
    onContentChanged: if (content) content.parent = contentLayer
    Component.onCompleted: {
        if (placeholder)
            placeholder.parent = placeholderLayer
        if (content)
            content.parent = contentLayer
    }

    Binding {
        when: stack.placeholder !== null
        target: stack.placeholder
        property: "x"
        value: stack.placeholder ? stack.xFor(stack.placeholder) : 0
    }
    Binding {
        when: stack.placeholder !== null
        target: stack.placeholder
        property: "y"
        value: stack.placeholder ? stack.yFor(stack.placeholder) : 0
    }
    Binding {
        when: stack.content !== null
        target: stack.content
        property: "x"
        value: stack.content ? stack.xFor(stack.content) : 0
    }
    Binding {
        when: stack.content !== null
        target: stack.content
        property: "y"
        value: stack.content ? stack.yFor(stack.content) : 0
    }
}
