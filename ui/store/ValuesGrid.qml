import QtQuick
import QtQuick.Layouts
import Kestvane.State

// The four brand values, two per row.
GridLayout {
    id: grid

    property CartState cartState

    columns: 2
    rowSpacing: 16
    columnSpacing: 8

    ValueCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        cartState: grid.cartState
        title: "DROP SYSTEM"
        subtitle: "Sequential A-Z releases"
        icon: "square.stack.3d.up.fill"
    }
    ValueCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        cartState: grid.cartState
        title: "ORGANIC COTTON"
        subtitle: "Custom 500 GSM loopback"
        icon: "leaf.fill"
    }
    ValueCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        cartState: grid.cartState
        title: "LIMITED ARCHIVE"
        subtitle: "Strict batch allocations"
        icon: "lock.shield.fill"
    }
    ValueCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        cartState: grid.cartState
        title: "ARCHITECTURAL"
        subtitle: "Structured ergonomic cut"
        icon: "ruler.fill"
    }
}
