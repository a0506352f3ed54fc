import QtQuick
import Kestvane.Media

Rectangle {
    width: 300
    height: 200
    color: "white"

    property alias videoWidth: video.width
    property alias resourceName: video.resourceName

    RotatingProductVideo {
        id: video
        objectName: "video"
        width: 150
        height: 200
        resourceName: "spin_blue"
        resourceExtension: "mp4"
    }
}
