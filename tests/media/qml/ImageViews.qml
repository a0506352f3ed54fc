import QtQuick
import Kestvane.Media

// Three named images side by side on white: an asset (fit), a loose file (fill, clipped by
// its holder) and an undecodable file that falls back to the icon.
Rectangle {
    width: 300
    height: 100
    color: "white"

    property bool assetExists: PlatformCompat.imageExists("asset_only")
    property bool brokenExists: PlatformCompat.imageExists("broken")
    property bool jpegExists: PlatformCompat.imageExists("jpeg_only")

    Row {
        PlatformImageView {
            objectName: "asset"
            width: 100; height: 100
            imageName: "asset_only"
            fallbackIcon: "photo"
            contentMode: ContentMode.Fit
        }
        Item {
            width: 100; height: 100
            clip: true
            PlatformImageView {
                objectName: "loose"
                anchors.fill: parent
                imageName: "loose_only"
                fallbackIcon: "photo"
                contentMode: ContentMode.Fill
            }
        }
        PlatformImageView {
            objectName: "broken"
            width: 100; height: 100
            imageName: "broken"
            fallbackIcon: "xmark"
            contentMode: ContentMode.Fit
            color: "black"
        }
    }
}
