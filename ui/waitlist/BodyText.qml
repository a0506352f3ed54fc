import QtQuick
import Kestvane.Ui

// Running text of the card: size 11, centred lines, 3 points between lines, 8 at the sides.
Text {
    font: Fonts.system(11)
    horizontalAlignment: Text.AlignHCenter
    wrapMode: Text.Wrap
    leftPadding: 8
    rightPadding: 8
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.ceil(fontMetrics.height) + 3
    Accessible.name: text

    FontMetrics {
        id: fontMetrics
        font: Fonts.system(11)
    }
}
