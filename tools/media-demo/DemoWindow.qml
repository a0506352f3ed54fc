import QtQuick
import QtQuick.Window
import Kestvane.Platform
import Kestvane.Media

// Every product media component once, on the app's palette.
Window {
    id: window

    required property bool darkMode
    required property string productImage
    required property string whiteVideo
    required property string blackVideo
    required property string videoExtension

    width: 480
    height: 900
    visible: true
    title: "Kestvane media"
    color: colors.paper

    Palette {
        id: colors
        dark: window.darkMode
    }
    // The cards' grey (0.10 dark, 0.96 light); Palette.grey() is a call, so a binding to it
    // would not follow a later change of the mode.
    readonly property color cardColor: Qt.rgba(colors.dark ? 0.10 : 0.96, colors.dark ? 0.10 : 0.96,
                                               colors.dark ? 0.10 : 0.96, 1)

    component Caption: Text {
        color: colors.ink
        opacity: 0.6
        font.family: "JetBrains Mono"
        font.pixelSize: 10
        font.bold: true
        font.letterSpacing: 1.5
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10

        Caption { text: "NAMED IMAGES: FOUND (FIT, FILL), MISSING" }
        Row {
            spacing: 12
            Repeater {
                model: [
                    { name: window.productImage, mode: ContentMode.Fit },
                    { name: window.productImage, mode: ContentMode.Fill },
                    { name: "no_such_image", mode: ContentMode.Fit }
                ]
                Rectangle {
                    required property var modelData
                    width: 120
                    height: 80
                    color: window.cardColor
                    clip: true
                    PlatformImageView {
                        anchors.fill: parent
                        anchors.margins: 8
                        imageName: parent.modelData.name
                        fallbackIcon: "tshirt.fill"
                        contentMode: parent.modelData.mode
                        color: colors.ink
                    }
                }
            }
        }

        Caption { text: "ROTATING PRODUCT IMAGE: TAP TO PAUSE, DRAG TO TURN" }
        Rectangle {
            width: 440
            height: 300
            color: window.cardColor
            RotatingProductImage {
                objectName: "turntable"
                anchors.fill: parent
                imageName: window.productImage
                fallbackIcon: "tshirt.fill"
                color: colors.ink
            }
        }

        Caption { text: "ROTATING PRODUCT VIDEO: FIT, FILL" }
        Row {
            spacing: 12
            Rectangle {
                width: 214
                height: 300
                color: window.cardColor
                RotatingProductVideo {
                    objectName: "videoFit"
                    anchors.fill: parent
                    resourceName: window.darkMode ? window.blackVideo : window.whiteVideo
                    resourceExtension: window.videoExtension
                }
            }
            Rectangle {
                width: 214
                height: 300
                color: window.cardColor
                clip: true
                RotatingProductVideo {
                    objectName: "videoFill"
                    anchors.fill: parent
                    resourceName: window.darkMode ? window.whiteVideo : window.blackVideo
                    resourceExtension: window.videoExtension
                    videoGravity: VideoGravity.ResizeAspectFill
                }
            }
        }
    }
}
