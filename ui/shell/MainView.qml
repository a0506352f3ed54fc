import QtQuick
import Kestvane.Model
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui
import Kestvane.Store

// The window's content once past the launch gate: header over the active screen, the side
// drawer above them and the toast above everything.
Rectangle {
    id: main

    required property CartState cartState
    readonly property alias header: header
    readonly property alias drawer: drawer

    color: colors.paper

    Tones {
        id: colors
        dark: main.cartState.isDarkMode
    }

    // The screens. Each is ONE spot; swap the stand-in for the real screen here.
    Component {
        id: homeScreen
        HomeView { cartState: main.cartState }
    }
    Component {
        id: catalogScreen
        ProductCatalogView { cartState: main.cartState }
    }

    Column {
        id: column
        anchors.fill: parent
        // Under the drawer, nothing is reachable: the backdrop takes clicks, this takes Tab.
        enabled: !drawer.isOpen

        HeaderView {
            id: header
            width: parent.width
            cartState: main.cartState
        }

        ShellDivider {
            cartState: main.cartState
            bandOpacity: 0.12
        }

        // The screen area takes all the height below the header.
        Item {
            id: screenArea
            objectName: "screenArea"
            width: parent.width
            height: column.height - header.height - 1
            clip: true

            FadeLayer {
                objectName: "homeLayer"
                anchors.fill: parent
                shown: main.cartState.activeScreen === AppScreen.Hero
                motion: main.cartState.motions.activeScreen
                keepsContent: true
                sourceComponent: homeScreen
            }
            FadeLayer {
                objectName: "catalogLayer"
                anchors.fill: parent
                shown: main.cartState.activeScreen !== AppScreen.Hero
                motion: main.cartState.motions.activeScreen
                keepsContent: true
                sourceComponent: catalogScreen
            }
        }
    }

    SideDrawerView {
        id: drawer
        objectName: "sideDrawer"
        anchors.fill: parent
        cartState: main.cartState
        returnFocusTo: header.drawerButton
    }

    ToastPill {
        anchors.fill: parent
        cartState: main.cartState
    }
}
