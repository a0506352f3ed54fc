import QtQuick

// The bands along the window's edges and corners that resize a window without a frame.
Item {
    id: grips

    property var chrome
    readonly property int band: chrome ? chrome.borderWidth : 6

    component Grip: MouseArea {
        required property int edges
        hoverEnabled: true
        cursorShape: grips.chrome ? grips.chrome.cursorFor(edges) : Qt.ArrowCursor
        onPressed: mouse => grips.chrome.startResize(edges, mapToGlobal(mouse.x, mouse.y))
        onPositionChanged: mouse => { if (pressed) grips.chrome.dragTo(mapToGlobal(mouse.x, mouse.y)) }
        onReleased: grips.chrome.endDrag()
        onCanceled: grips.chrome.endDrag()
    }

    Grip { edges: Qt.LeftEdge; x: 0; y: grips.band; width: grips.band; height: grips.height - 2 * grips.band }
    Grip { edges: Qt.RightEdge; x: grips.width - grips.band; y: grips.band; width: grips.band; height: grips.height - 2 * grips.band }
    Grip { edges: Qt.TopEdge; x: grips.band; y: 0; width: grips.width - 2 * grips.band; height: grips.band }
    Grip { edges: Qt.BottomEdge; x: grips.band; y: grips.height - grips.band; width: grips.width - 2 * grips.band; height: grips.band }
    Grip { edges: Qt.LeftEdge | Qt.TopEdge; x: 0; y: 0; width: grips.band * 2; height: grips.band * 2 }
    Grip { edges: Qt.RightEdge | Qt.TopEdge; x: grips.width - 2 * grips.band; y: 0; width: grips.band * 2; height: grips.band * 2 }
    Grip { edges: Qt.LeftEdge | Qt.BottomEdge; x: 0; y: grips.height - 2 * grips.band; width: grips.band * 2; height: grips.band * 2 }
    Grip { edges: Qt.RightEdge | Qt.BottomEdge; x: grips.width - 2 * grips.band; y: grips.height - 2 * grips.band; width: grips.band * 2; height: grips.band * 2 }
}
