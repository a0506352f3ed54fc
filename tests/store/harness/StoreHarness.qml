import QtQuick
import QtQuick.Window
import Kestvane.State
import Kestvane.Store

// A window that hosts the storefront screens the way the shell does: the home page or the
// catalog in the screen area, and the detail sheet above them while a product is selected.
Window {
    id: window

    required property CartState cartState
    // "home" or "catalog"
    property string screen: "catalog"

    width: 460
    height: 880
    visible: true
    title: "Kestvane storefront"
    color: window.cartState.isDarkMode ? "black" : "white"

    Loader {
        objectName: "screenLoader"
        anchors.fill: parent
        sourceComponent: window.screen === "home" ? homeScreen : catalogScreen
    }

    Component {
        id: homeScreen
        HomeView {
            objectName: "homeView"
            cartState: window.cartState
        }
    }
    Component {
        id: catalogScreen
        ProductCatalogView {
            objectName: "catalogView"
            cartState: window.cartState
        }
    }

    // The sheet covers the screen while a product is selected.
    Loader {
        objectName: "sheetLoader"
        anchors.fill: parent
        active: window.cartState.selectedProduct !== undefined
        sourceComponent: ProductDetailView {
            objectName: "detailView"
            cartState: window.cartState
            product: window.cartState.selectedProduct
        }
    }
}
