import QtQuick
import Kestvane.Platform

// One of the card's sections: fades in and out with `motion` as `shown` changes, and takes
// no input while it is not the one shown.
Item {
    id: section

    property bool shown: false
    property var motion: Motions.none
    default property alias body: holder.data

    width: parent ? parent.width : 0
    implicitHeight: holder.childrenRect.height
    opacity: shown ? 1 : 0
    visible: opacity > 0
    enabled: shown

    Behavior on opacity {
        enabled: section.motion.animated
        NumberAnimation {
            duration: section.motion.durationMs
            easing: section.motion.easing
        }
    }

    Item {
        id: holder
        width: section.width
    }
}
