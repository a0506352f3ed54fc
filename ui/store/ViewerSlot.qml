import QtQuick
import Kestvane.Viewer

// The one place the storefront embeds the 3D product viewer, with the viewer's inputs.
Interactive3DProductView {
}
