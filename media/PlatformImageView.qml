import QtQuick
import Kestvane.Media
import Kestvane.Ui

// A named image, or the fallback icon when no image of that name can be drawn. The caller
// sizes, tints and places it; the icon takes `color`.
Item {
    id: view

    property string imageName
    property string fallbackIcon
    property int contentMode: ContentMode.Fit
    property color color: "black"

    readonly property bool showsImage: resolver.showsImage

    // Looks the name up again, for a caller that knows the files have changed.
    function refresh() {
        resolver.refresh();
    }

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

    // The icon grows with the space like the picture would: its em is the square side.
    SymbolIcon {
        visible: !resolver.showsImage
        anchors.centerIn: parent
        symbol: view.fallbackIcon
        pointSize: resolver.iconSize * 100 / Symbols.emSize(100)
        color: view.color
    }
}
