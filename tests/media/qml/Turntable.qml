import QtQuick
import Kestvane.Media

Rectangle {
    width: 240
    height: 240
    color: "white"

    RotatingProductImage {
        objectName: "turntable"
        anchors.fill: parent
        imageName: "loose_only"
        fallbackIcon: "tshirt.fill"
    }
}
