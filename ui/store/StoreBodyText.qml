import QtQuick
import Kestvane.Ui

// Running text (descriptions, notices, subtitles) in the system font.
Text {
    id: bodyText

    property real pointSize: 11
    property real extraLineSpacing: 0

    font: Fonts.system(pointSize, Font.Normal, 0)
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    lineHeightMode: Text.FixedHeight
    lineHeight: fontMetrics.lineSpacing + extraLineSpacing
    Accessible.name: text

    FontMetrics {
        id: fontMetrics
        font: bodyText.font
    }
}
