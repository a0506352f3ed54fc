import QtQuick
import QtMultimedia
import Kestvane.Media

// A video file of the resource folder as a silent, endless loop, scaled into this item's
// bounds by the gravity given at creation. It switches files only when `resourceName` changes;
// a name with no file keeps the current video and is tried again by reload().
Item {
    id: root

    property string resourceName
    property string resourceExtension
    property int videoGravity: VideoGravity.ResizeAspect

    readonly property alias currentResourceName: player.currentResourceName
    readonly property alias isPlaying: player.isPlaying

    function reload() {
        player.reload();
    }

    VideoOutput {
        id: output
        anchors.fill: parent
        fillMode: player.fillMode
    }

    LoopingVideoPlayer {
        id: player
        objectName: "player"
        resourceName: root.resourceName
        resourceExtension: root.resourceExtension
        videoGravity: root.videoGravity
        videoOutput: output
        outputWindow: root.Window.window
    }
}
