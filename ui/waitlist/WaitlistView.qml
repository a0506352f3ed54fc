import QtQuick
import QtQuick.Layouts
import Kestvane.Platform
import Kestvane.State
import Kestvane.Ui
import Kestvane.Waitlist
import Kestvane.Resources

// The waitlist screen: one centred card with the brand header and the choice, form or
// confirmation section, over a footer with the two legal links. Shown as the first-run gate
// (skipChoice false) and as a sheet (skipChoice true); WaitlistForm makes every decision.
Item {
    id: root

    property CartState cartState
    property bool skipChoice: false
    readonly property alias form: form

    implicitWidth: 460
    implicitHeight: 880

    WaitlistForm {
        id: form
        cartState: root.cartState
        skipChoice: root.skipChoice
    }
    Palette {
        id: palette
        dark: root.cartState ? root.cartState.isDarkMode : true
    }

    // Read the palette's properties here (not its invokables) so that bindings follow a
    // change of mode.
    function inkAt(opacity) {
        return Qt.rgba(palette.ink.r, palette.ink.g, palette.ink.b, opacity)
    }
    function grey(darkLevel, lightLevel) {
        const v = palette.dark ? darkLevel : lightLevel
        return Qt.rgba(v, v, v, 1)
    }

    readonly property color canvasBackground: NamedColors.color("CanvasBackground", palette.dark)
    readonly property color primaryLabel: NamedColors.color("PrimaryLabel", palette.dark)
    readonly property color cardFill: root.grey(0.08, 1.0)
    readonly property real shadowOpacity: palette.dark ? 0.15 : 0.08

    readonly property var sectionMotion: form.motions.section
    readonly property var errorMotion: form.motions.errorMessage

    Rectangle {
        anchors.fill: parent
        color: root.canvasBackground
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        Item { Layout.fillHeight: true }

        // The card, padded 24 at the sides, at most 420 wide with that padding.
        Item {
            id: cardSlot
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(420, root.width)
            Layout.preferredHeight: card.height

            Canvas {
                id: shadow
                // Room around the card for the blur and the offset.
                x: card.x - 40
                y: card.y - 40
                width: card.width + 80
                height: card.height + 80
                property color shade: Qt.rgba(root.primaryLabel.r, root.primaryLabel.g, root.primaryLabel.b,
                                              root.shadowOpacity)
                onShadeChanged: requestPaint()
                onWidthChanged: requestPaint()
                onHeightChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.shadowColor = shade
                    ctx.shadowBlur = 20
                    ctx.shadowOffsetX = 0
                    ctx.shadowOffsetY = 10
                    ctx.fillStyle = root.cardFill
                    ctx.beginPath()
                    ctx.roundedRect(40, 40, card.width, card.height, 24, 24)
                    ctx.fill()
                }
            }

            Rectangle {
                id: card
                objectName: "card"
                x: 24
                width: cardSlot.width - 48
                height: content.height + 80
                radius: 24
                color: root.cardFill

                Column {
                    id: content
                    x: 28
                    y: 40
                    width: card.width - 56
                    spacing: 0

                    // Brand header
                    Column {
                        width: parent.width
                        spacing: 12
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "KESTVANE"
                            font.family: BrandFonts.logotypeFamily
                            font.pixelSize: 30
                            font.weight: Font.Black
                            color: palette.ink
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: qsTr("EARLY ACCESS · COLLECTION 01")
                            font: Fonts.system(9, Font.Bold, 4)
                            color: root.inkAt(0.5)
                            Accessible.name: text
                        }
                    }

                    // Exactly one section; they cross-fade when the switch is animated.
                    Item {
                        id: sections
                        width: parent.width

                        // The card follows the section's height. A switch made under a motion
                        // resizes under it; other changes (the banner) animate themselves.
                        property int shownSection
                        property var switchMotion: Motions.none
                        Component.onCompleted: shownSection = form.section
                        height: shownSection === WaitlistForm.Confirmation ? confirmationSection.implicitHeight
                              : shownSection === WaitlistForm.Form ? formSection.implicitHeight
                              : choiceSection.implicitHeight
                        Behavior on height {
                            id: resize
                            enabled: false
                            NumberAnimation {
                                duration: sections.switchMotion.durationMs
                                easing: sections.switchMotion.easing
                                onRunningChanged: if (!running) resize.enabled = false
                            }
                        }
                        Connections {
                            target: form
                            function onSectionChanged() {
                                sections.switchMotion = form.motions.section
                                resize.enabled = sections.switchMotion.animated
                                sections.shownSection = form.section
                            }
                        }

                        WaitlistSection {
                            id: choiceSection
                            objectName: "choiceSection"
                            shown: form.section === WaitlistForm.Choice
                            motion: root.sectionMotion

                            Column {
                                width: parent.width
                                spacing: 14
                                BodyText {
                                    width: parent.width
                                    topPadding: 14
                                    text: qsTr("We're not open yet. Get early access when we drop, or have a look around first.")
                                    color: root.inkAt(0.6)
                                }
                                Column {
                                    width: parent.width
                                    topPadding: 24
                                    spacing: 12
                                    CardButton {
                                        objectName: "joinChoiceButton"
                                        width: parent.width
                                        title: qsTr("JOIN THE WAITLIST")
                                        ink: palette.ink
                                        paper: palette.paper
                                        onClicked: form.openForm()
                                    }
                                    CardButton {
                                        objectName: "guestButton"
                                        width: parent.width
                                        title: qsTr("BROWSE AS GUEST")
                                        filled: false
                                        ink: palette.ink
                                        paper: palette.paper
                                        onClicked: form.continueAsGuest()
                                    }
                                }
                            }
                        }

                        WaitlistSection {
                            id: formSection
                            objectName: "formSection"
                            shown: form.section === WaitlistForm.Form
                            motion: root.sectionMotion

                            Column {
                                width: parent.width
                                spacing: 0
                                BodyText {
                                    width: parent.width
                                    topPadding: 14
                                    text: qsTr("Enter your details and we'll email you the moment we're live.")
                                    color: root.inkAt(0.6)
                                }
                                ErrorBanner {
                                    width: parent.width
                                    message: form.errorMessage
                                    motion: root.errorMotion
                                    ink: palette.ink
                                    paper: palette.paper
                                }
                                Column {
                                    width: parent.width
                                    topPadding: 32
                                    bottomPadding: 32
                                    spacing: 24
                                    CardTextField {
                                        objectName: "nameField"
                                        width: parent.width
                                        label: "FIRST NAME"
                                        text: form.name
                                        onTextChanged: form.name = text
                                        textColor: palette.ink
                                        separatorColor: palette.dark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.12)
                                        placeholderColor: root.inkAt(0.35)
                                    }
                                    CardTextField {
                                        objectName: "emailField"
                                        width: parent.width
                                        label: "EMAIL"
                                        text: form.email
                                        onTextChanged: form.email = text
                                        textColor: palette.ink
                                        separatorColor: palette.dark ? Qt.rgba(1, 1, 1, 0.18) : Qt.rgba(0, 0, 0, 0.12)
                                        placeholderColor: root.inkAt(0.35)
                                    }
                                }
                                Column {
                                    width: parent.width
                                    spacing: 14
                                    CardButton {
                                        objectName: "submitButton"
                                        width: parent.width
                                        title: qsTr("JOIN THE WAITLIST")
                                        busy: form.isSubmitting
                                        enabled: !form.isSubmitting
                                        ink: palette.ink
                                        paper: palette.paper
                                        onClicked: form.join()
                                    }
                                    TextButton {
                                        objectName: "backButton"
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        title: qsTr("← BACK")
                                        font: Fonts.mono(10, Font.Bold, 1.5)
                                        color: root.inkAt(0.5)
                                        onClicked: form.back()
                                    }
                                }
                            }
                        }

                        WaitlistSection {
                            id: confirmationSection
                            objectName: "confirmationSection"
                            shown: form.section === WaitlistForm.Confirmation
                            motion: root.sectionMotion

                            Column {
                                width: parent.width
                                topPadding: 14
                                spacing: 16
                                Item {
                                    width: parent.width
                                    height: envelope.height + 20
                                    SymbolIcon {
                                        id: envelope
                                        y: 20
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        symbol: "envelope.badge.fill"
                                        pointSize: 34
                                        color: palette.ink
                                    }
                                }
                                Column {
                                    width: parent.width
                                    spacing: 8
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: qsTr("CHECK YOUR EMAIL")
                                        font: Fonts.mono(15, Font.Black, 2)
                                        color: palette.ink
                                        Accessible.role: Accessible.Heading
                                        Accessible.name: text
                                    }
                                    BodyText {
                                        objectName: "confirmationText"
                                        width: parent.width
                                        text: form.confirmationText
                                        color: root.inkAt(0.6)
                                    }
                                }
                                Item {
                                    width: parent.width
                                    height: continueButton.height + 12
                                    CardButton {
                                        id: continueButton
                                        objectName: "continueButton"
                                        y: 12
                                        width: parent.width
                                        title: qsTr("CONTINUE BROWSING")
                                        ink: palette.ink
                                        paper: palette.paper
                                        onClicked: form.continueBrowsing()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Item { Layout.fillHeight: true }

        Row {
            id: footer
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 16
            spacing: 12
            readonly property color tint: Qt.rgba(root.primaryLabel.r, root.primaryLabel.g, root.primaryLabel.b, 0.4)

            // The legal pages are not written yet: both links do nothing.
            TextButton {
                objectName: "termsButton"
                title: qsTr("TERMS OF USE")
                font: Fonts.mono(9, Font.Bold)
                color: footer.tint
            }
            Text {
                text: "|"
                font: Fonts.mono(9, Font.Bold)
                color: footer.tint
                Accessible.ignored: true
            }
            TextButton {
                objectName: "privacyButton"
                title: qsTr("PRIVACY POLICY")
                font: Fonts.mono(9, Font.Bold)
                color: footer.tint
            }
        }
    }
}
