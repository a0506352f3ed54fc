import QtQuick
import Kestvane.Platform
import Kestvane.Shell
import Kestvane.App
import Kestvane.State
import Kestvane.Ui

// The launch screen: the brand block grows from 85 % while fading in, with the rights
// notice at the bottom. The sequence that drives it starts when it is first shown.
Rectangle {
    id: splash

    required property CartState cartState
    required property LaunchSequence launch
    readonly property string logoImage: launch.logoImageName(ShellMedia.imageExists("BrandLogoAsset"),
                                                             ShellMedia.imageExists("ThreeVexilIcon"))

    color: colors.paper
    Component.onCompleted: launch.start()

    Tones {
        id: colors
        dark: splash.cartState.isDarkMode
    }

    Column {
        id: brand
        objectName: "brandBlock"
        // Centred in the space above the rights notice.
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -(notice.height + notice.anchors.bottomMargin + 8) / 2
        spacing: 20
        scale: splash.launch.logoScale
        opacity: splash.launch.logoOpacity

        Behavior on scale {
            enabled: splash.launch.logoMotion.animated
            NumberAnimation { duration: splash.launch.logoMotion.durationMs; easing: splash.launch.logoMotion.easing }
        }
        Behavior on opacity {
            enabled: splash.launch.logoMotion.animated
            NumberAnimation { duration: splash.launch.logoMotion.durationMs; easing: splash.launch.logoMotion.easing }
        }

        Item {
            objectName: "splashLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: splash.logoImage !== "" ? 140 : 100
            height: width

            ImageSlot {
                visible: splash.logoImage !== ""
                anchors.fill: parent
                imageName: splash.logoImage
                fallbackIcon: "circle.grid.hex.fill"
                color: colors.ink
            }
            SymbolIcon {
                visible: splash.logoImage === ""
                anchors.centerIn: parent
                symbol: "circle.grid.hex.fill"
                pointSize: 100 / Symbols.emSize(1)
                color: colors.ink
            }
        }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("KESTVANE")
                font: Fonts.mono(30, Font.Black, 6)
                color: colors.ink
                Accessible.role: Accessible.Heading
                Accessible.name: text
                Accessible.ignored: !visible || !enabled
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("COLLECTION 001 · COMING SOON")
                font: Fonts.mono(10, Font.Bold, 3.5)
                color: colors.inkTint(0.5)
            }
        }
    }

    Text {
        id: notice
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        text: qsTr("© 2026 KESTVANE. ALL RIGHTS RESERVED.")
        font: Fonts.mono(8, Font.DemiBold, 1.5)
        color: colors.inkTint(0.35)
        opacity: splash.launch.logoOpacity

        Behavior on opacity {
            enabled: splash.launch.logoMotion.animated
            NumberAnimation { duration: splash.launch.logoMotion.durationMs; easing: splash.launch.logoMotion.easing }
        }
    }
}
