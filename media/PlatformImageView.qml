import QtQuick
import Kestvane.Media

// A named image, or the fallback icon when no image of that name can be drawn. The caller
// sizes, tints and places it; the icon takes `color`.
Item {
    id: view

    property string imageName
    property string fallbackIcon
    property int contentMode: ContentMode.Fit
    property color color: "black"

    readonly property bool showsImage: resolver.showsImage

    implicitWidth: resolver.showsImage ? resolver.pictureSize.width : 24
    implicitHeight: resolver.showsImage ? resolver.pictureSize.height : 24

    NamedImageResolver {
        id: resolver
        imageName: view.imageName
        contentMode: view.contentMode
        viewSize: Qt.size(view.width, view.height)
    }

    Image {
        visible: resolver.showsImage
        source: resolver.source
        x: resolver.imageRect.x
        y: resolver.imageRect.y
        width: resolver.imageRect.width
        height: resolver.imageRect.height
        fillMode: Image.Stretch
        smooth: true
        mipmap: true
        cache: false
    }

    // Stands in for the shared icon view until it is available to this module.
    Text {
        visible: !resolver.showsImage
        anchors.centerIn: parent
        text: view.fallbackIcon.length > 0 ? view.fallbackIcon.charAt(0).toUpperCase() : ""
        color: view.color
        font.pixelSize: Math.max(1, resolver.iconSize)
    }
}
