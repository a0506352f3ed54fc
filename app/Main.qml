import QtQuick
import QtQuick.Window
import Kestvane.Platform
import Kestvane.Shell
import Kestvane.App
import Kestvane.State
import Kestvane.Ui
import Kestvane.Waitlist
import Kestvane.Store

// The one window, without a title bar: its content reaches the top edge. The header moves
// it, the edges resize it within its limits, Ctrl+Q (and the window manager) close it.
// Inside: the splash, then the gate (waitlist on a first run, the main screen after), and
// the three sheets bound to the shared state.
Window {
    id: window

    required property CartState cartState
    required property LaunchSequence launch

    width: 460
    height: 880
    minimumWidth: 420
    maximumWidth: 600
    minimumHeight: 720
    maximumHeight: 1050
    visible: true
    title: qsTr("Kestvane")
    flags: Qt.Window | Qt.FramelessWindowHint
    color: colors.paper

    Tones {
        id: colors
        dark: window.cartState.isDarkMode
    }

    SheetRouter {
        id: sheets
        objectName: "sheetRouter"
        cartState: window.cartState
    }

    WindowChrome {
        id: chrome
        window: window
    }

    Shortcut {
        sequence: "Escape"
        onActivated: sheets.escape()
    }
    Shortcut {
        sequence: "Ctrl+Q"
        onActivated: window.close()
    }
    Shortcut {
        sequence: StandardKey.Close
        onActivated: window.close()
    }
    Shortcut {
        sequence: "Ctrl+M"
        onActivated: window.showMinimized()
    }

    // Opens centred on its screen (a window manager may still place it its own way).
    Component.onCompleted: {
        x = Screen.virtualX + (Screen.width - width) / 2
        y = Screen.virtualY + (Screen.height - height) / 2
    }

    // The gate and the sheets: each is ONE spot; swap the stand-in for the real view here.
    Component {
        id: waitlistGate
        WaitlistView {
            cartState: window.cartState
            skipChoice: false
        }
    }
    Component {
        id: productDetailSheet
        ProductDetailView {
            cartState: window.cartState
            product: window.cartState.selectedProduct
        }
    }
    Component {
        id: waitlistSheet
        WaitlistView {
            cartState: window.cartState
            skipChoice: true
        }
    }
    Component {
        id: checkoutSuccessSheet
        CheckoutSuccessView {
            cartState: window.cartState
        }
    }

    Item {
        id: root
        objectName: "launchCoordinator"
        anchors.fill: parent

        // Dragging any empty part of the window moves it, on every screen (the header has
        // its own drag area above the screens' content).
        MouseArea {
            objectName: "windowBackgroundDrag"
            anchors.fill: parent
            onPressed: mouse => chrome.startMove(mapToGlobal(mouse.x, mouse.y))
            onPositionChanged: mouse => chrome.dragTo(mapToGlobal(mouse.x, mouse.y))
            onReleased: chrome.endDrag()
            onCanceled: chrome.endDrag()
        }

        Item {
            id: gate
            anchors.fill: parent
            // Modal sheets: nothing under them takes clicks, keys or Tab.
            enabled: !sheets.anyPresented

            FadeLayer {
                objectName: "splashLayer"
                anchors.fill: parent
                shown: window.launch.gate === LaunchSequence.Splash
                motion: window.launch.gateMotion
                sourceComponent: Splash {
                    cartState: window.cartState
                    launch: window.launch
                }
            }
            FadeLayer {
                objectName: "waitlistLayer"
                anchors.fill: parent
                shown: window.launch.gate === LaunchSequence.Waitlist
                motion: window.launch.gateMotion
                sourceComponent: waitlistGate
            }
            FadeLayer {
                objectName: "mainLayer"
                anchors.fill: parent
                shown: window.launch.gate === LaunchSequence.Main
                motion: window.launch.gateMotion
                sourceComponent: MainView {
                    cartState: window.cartState
                }
            }
        }

        SheetHost {
            objectName: "productDetailSheet"
            anchors.fill: parent
            cartState: window.cartState
            presented: sheets.isProductDetailPresented
            enabled: sheets.topSheet === SheetRouter.ProductDetail
            content: productDetailSheet
            accessibleName: qsTr("Product details")
            onDismissRequested: sheets.dismiss(SheetRouter.ProductDetail)
        }
        SheetHost {
            objectName: "waitlistSheet"
            anchors.fill: parent
            cartState: window.cartState
            presented: sheets.isWaitlistPresented
            enabled: sheets.topSheet === SheetRouter.Waitlist
            content: waitlistSheet
            accessibleName: qsTr("Waitlist")
            onDismissRequested: sheets.dismiss(SheetRouter.Waitlist)
        }
        SheetHost {
            objectName: "checkoutSuccessSheet"
            anchors.fill: parent
            cartState: window.cartState
            presented: sheets.isCheckoutSuccessPresented
            enabled: sheets.topSheet === SheetRouter.CheckoutSuccess
            content: checkoutSuccessSheet
            accessibleName: qsTr("Drop alerts confirmed")
            onDismissRequested: sheets.dismiss(SheetRouter.CheckoutSuccess)
        }
    }

    WindowResizeGrips {
        anchors.fill: parent
        chrome: chrome
    }
}
