import QtQuick
import QtQuick.Window
import Kestvane.State
import Kestvane.Waitlist

// Stands in for the shell: the waitlist screen as the first-run gate, or as the sheet while
// isAuthPresented is true, or the drop-alert confirmation while it is presented.
Window {
    id: window

    required property CartState cartState
    property string mode: "gate" // "gate", "sheet" or "confirmation"

    width: 460
    height: 880
    visible: true
    title: "Waitlist harness"
    color: "black"

    Loader {
        objectName: "gate"
        anchors.fill: parent
        active: window.mode === "gate" && !window.cartState.hasCompletedOnboarding
        sourceComponent: Component {
            WaitlistView {
                cartState: window.cartState
                skipChoice: false
            }
        }
    }
    Text {
        objectName: "mainScreen"
        anchors.centerIn: parent
        visible: window.mode === "gate" && window.cartState.hasCompletedOnboarding
        text: "MAIN"
        color: "white"
    }
    Loader {
        objectName: "waitlistSheet"
        anchors.fill: parent
        active: window.mode === "sheet" && window.cartState.isAuthPresented
        sourceComponent: Component {
            WaitlistView {
                cartState: window.cartState
                skipChoice: true
            }
        }
    }
    Loader {
        objectName: "confirmationSheet"
        anchors.fill: parent
        active: window.mode === "confirmation" && window.cartState.isCheckoutSuccessPresented
        sourceComponent: Component {
            CheckoutSuccessView {
                cartState: window.cartState
            }
        }
    }
}
