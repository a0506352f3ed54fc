import QtQuick
import Kestvane.Model
import Kestvane.Viewer

// Two full viewers side by side, as a test fixture.
Row {
    width: 900
    height: 360
    spacing: 10
    Interactive3DProductView {
        objectName: "left"
        width: 340
        height: 340
        product: ProductsData.sampleProducts[0]
        autoRotate: false
    }
    Interactive3DProductView {
        objectName: "right"
        width: 340
        height: 340
        product: ProductsData.sampleProducts[1]
        autoRotate: false
    }
    // A catalog thumbnail: drawn straight into the window.
    Interactive3DProductView {
        objectName: "thumb"
        width: 175
        height: 180
        product: ProductsData.sampleProducts[0]
        allowZoom: false
        showControls: false
        autoRotate: false
        isInteractive: false
        cornerRadius: 14
        cornerMaskColor: "white"
    }
}
