import QtQuick

// A drop shadow behind a rounded shape, drawn as layered translucent outlines that thin out
// towards the edge, which reads as a blur of `blurRadius` without an offscreen pass. Place it
// under the shape, filling the same rectangle.
Item {
    id: shadow

    property color color: Qt.rgba(0, 0, 0, 0.25)
    property real blurRadius: 10
    property real cornerRadius: 0
    property real offsetX: 0
    property real offsetY: 0
    readonly property int layers: 6

    Accessible.ignored: true

    Repeater {
        model: shadow.layers
        Rectangle {
            required property int index
            // Outer layers spread further; together they sum to the shadow's colour at the centre.
            readonly property real spread: shadow.blurRadius * (index + 0.5) / shadow.layers - shadow.blurRadius / 2
            x: shadow.offsetX - spread
            y: shadow.offsetY - spread
            width: shadow.width + 2 * spread
            height: shadow.height + 2 * spread
            radius: Math.max(0, shadow.cornerRadius + spread)
            color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b,
                           1 - Math.pow(1 - shadow.color.a, 1 / shadow.layers))
        }
    }
}
