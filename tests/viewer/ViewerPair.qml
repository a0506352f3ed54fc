import QtQuick
import Kestvane.Model
import Kestvane.Viewer

// Two full viewers side by side, as a test fixture.
Row {
    width: 700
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
}
