/*
 * Checks that icon identifiers resolve to drawable glyphs in the icon font, and that text fonts
 * take their family from a list of preferences. The glyph check runs once per identifier, from
 * table lookup to code point to a raw font with a real outline. Where a check needs a font that
 * may be absent, it skips itself or leaves out that part, while the table and size checks run
 * everywhere. QTEST_MAIN creates a GUI application object first, which Qt's font classes need.
 */
#include "SymbolTable.h"
#include "Typography.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPainterPath>
#include <QRawFont>
#include <QtTest>

class TestSymbolTable : public QObject {
    Q_OBJECT

private slots:
    void everyIdentifierInUseHasAGlyphInTheIconFont_data();
    void everyIdentifierInUseHasAGlyphInTheIconFont();
    void unknownIdentifierDrawsThePlaceholderQuietly();
    void iconsSizeAndWeighLikeText();
    void familiesComeFromTheInstalledPackages();
    void missingFamilyFallsBackInOrder();
    void fontsCarrySizeWeightAndSpacing();
};

void TestSymbolTable::everyIdentifierInUseHasAGlyphInTheIconFont_data()
{
    QTest::addColumn<QString>("identifier");
    // Nothing collects these names from the interface, so a new icon gets its glyph check only
    // once it is added here.
    const char* inUse[] = {
        "arrow.counterclockwise", "arrow.right", "bag.fill", "bell.badge", "bell.badge.fill",
        "checkmark.seal.fill", "circle.grid.2x2.fill", "circle.grid.hex.fill", "clock.badge.exclamationmark",
        "cube.transparent", "envelope.badge.fill", "hand.draw", "hanger", "house.fill", "jacket.fill",
        "leaf.fill", "line.3.horizontal", "lock.shield.fill", "magnifyingglass", "minus", "moon.fill",
        "pause.circle.fill", "pause.fill", "person.crop.circle", "person.crop.circle.fill.badge.checkmark",
        "play.circle.fill", "play.fill", "plus", "rectangle.split.2x1", "ruler.fill", "shoe.fill", "sparkles",
        "square.grid.2x2.fill", "square.stack.3d.up.fill", "sun.max.fill", "text.magnifyingglass", "trash",
        "tshirt.fill", "xmark", "xmark.circle.fill",
    };
    // One row per identifier, named after it, so a failure names the icon and the remaining rows
    // still run.
    for (const char* id : inUse)
        QTest::newRow(id) << QString::fromLatin1(id);
}

void TestSymbolTable::everyIdentifierInUseHasAGlyphInTheIconFont()
{
    QFETCH(QString, identifier);
    // Without the font, Qt would match a substitute family and the glyph checks would judge the
    // wrong font.
    if (!SymbolTable::isFontInstalled())
        QSKIP("the icon font is not installed");

    const std::optional<char32_t> point = SymbolTable::codepoint(identifier);
    QVERIFY2(point.has_value(), "not in the table");
    // An entry mapped to the placeholder would pass the glyph checks below whenever the font
    // contains the placeholder.
    QVERIFY(*point != SymbolTable::placeholderCodepoint());

    const QRawFont raw = QRawFont::fromFont(SymbolTable::font(16));
    QVERIFY(raw.isValid());
    // Font matching substitutes silently, so the resolved family is compared before its glyphs are
    // looked at.
    QCOMPARE(raw.familyName(), SymbolTable::fontFamily());
    QVERIFY2(raw.supportsCharacter(uint(*point)), "the font has no glyph at this code point");
    // A glyph that draws nothing would pass supportsCharacter; it must have ink.
    const QList<quint32> indexes = raw.glyphIndexesForString(SymbolTable::glyph(identifier));
    QCOMPARE(indexes.size(), 1);
    QVERIFY(!raw.pathForGlyph(indexes.first()).isEmpty());
}

void TestSymbolTable::unknownIdentifierDrawsThePlaceholderQuietly()
{
    // From here to the end of this test any logged warning is a failure, which is how "quietly" is
    // enforced.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    const char32_t placeholder = SymbolTable::placeholderCodepoint();
    // The null string and the wrong letter case count as unknown too: "XMARK" does not find
    // "xmark".
    for (const QString& unknown : {QStringLiteral("no.such.symbol"), QString(), QStringLiteral("XMARK")}) {
        QVERIFY(!SymbolTable::codepoint(unknown));
        QCOMPARE(SymbolTable::glyph(unknown), QString::fromUcs4(&placeholder, 1));
    }
    if (SymbolTable::isFontInstalled())
        QVERIFY(QRawFont::fromFont(SymbolTable::font(16)).supportsCharacter(uint(placeholder)));
}

void TestSymbolTable::iconsSizeAndWeighLikeText()
{
    // Both sizes fit a factor of 1.25: 16 becomes 20 and 8 becomes 10.
    QCOMPARE(SymbolTable::font(16).pixelSize(), 20);
    QCOMPARE(SymbolTable::emSize(16), 20.0);
    QCOMPARE(SymbolTable::font(8).pixelSize(), 10);
    QCOMPARE(SymbolTable::font(14, QFont::Bold).weight(), QFont::Bold);
    // By that factor 0.1 would give 0.125, so a lower bound of one pixel has to apply; QFont does
    // not accept a pixel size of zero.
    QVERIFY(SymbolTable::emSize(0.1) >= 1);
}

void TestSymbolTable::familiesComeFromTheInstalledPackages()
{
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(QStringLiteral("Inter")) || !installed.contains(QStringLiteral("JetBrains Mono")))
        QSKIP("fonts-inter or fonts-jetbrains-mono is not installed");
    QCOMPARE(Typography::family(Typography::Design::Default), QStringLiteral("Inter"));
    QCOMPARE(Typography::family(Typography::Design::Monospaced), QStringLiteral("JetBrains Mono"));
    // The font actually matched is that family, in a fixed-pitch face for the mono design.
    const QFontInfo mono(Typography::monospacedFont(11, QFont::Black, 2));
    QCOMPARE(mono.family(), QStringLiteral("JetBrains Mono"));
    QVERIFY(mono.fixedPitch());
    // Black (900) is requested, but matching may settle on the nearest heavy face, so ExtraBold
    // (800) is enough.
    QVERIFY(mono.weight() >= QFont::ExtraBold);
}

void TestSymbolTable::missingFamilyFallsBackInOrder()
{
    const QStringList preferred{QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")};
    // The order of `preferred` decides, not the order of the installed list: Inter wins although
    // it is listed second there.
    QCOMPARE(Typography::firstInstalled(preferred, {QStringLiteral("dejavu sans"), QStringLiteral("Inter")}, "X"),
             QStringLiteral("Inter"));
    QCOMPARE(Typography::firstInstalled(preferred, {QStringLiteral("DejaVu Sans")}, "X"), QStringLiteral("DejaVu Sans"));
    // Neither preferred family is installed, so the last argument comes back as the fallback.
    QCOMPARE(Typography::firstInstalled(preferred, {QStringLiteral("Noto Sans")}, "Noto Sans"),
             QStringLiteral("Noto Sans"));
}

void TestSymbolTable::fontsCarrySizeWeightAndSpacing()
{
    const QFont label = Typography::monospacedFont(9, QFont::Bold, 1.5);
    QCOMPARE(label.pixelSize(), 9);
    QCOMPARE(label.weight(), QFont::Bold);
    // Absolute spacing means 1.5 is a distance added between letters; as percentage spacing the
    // same number would squeeze them together.
    QCOMPARE(label.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(label.letterSpacing(), 1.5);
    const QFont body = Typography::systemFont(11);
    QCOMPARE(body.pixelSize(), 11);
    QCOMPARE(body.weight(), QFont::Normal);
    QCOMPARE(body.letterSpacing(), 0.0);
}

QTEST_MAIN(TestSymbolTable)
#include "tst_symboltable.moc"
