// Named colours and the logotype font: lookup, the shipped values and their fallbacks.
#include "BrandFonts.h"
#include "NamedColors.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <QtTest>

// Pulls the statically linked QML plugin into this program. Nothing else here refers to it, so
// without this line the linker could drop it and the import in screensReachBothFromQml would fail.
Q_IMPORT_QML_PLUGIN(Kestvane_ResourcesPlugin)

class ResourceLookupTest : public QObject {
    Q_OBJECT

private slots:
    void shippedColours_data();
    void shippedColours();
    void tableReadsBothModes();
    void missingNameFallsBack_data();
    void missingNameFallsBack();
    void damagedTables_data();
    void damagedTables();
    void missingFileGivesEmptyTable();
    void logotypeFamily_data();
    void logotypeFamily();
    void logotypeFallsBackWhenNotInstalled();
    void screensReachBothFromQml();
};

void ResourceLookupTest::shippedColours_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("canvas dark") << "CanvasBackground" << true << QColor("#000000");
    QTest::newRow("canvas light") << "CanvasBackground" << false << QColor("#F2F2F0");
    QTest::newRow("label dark") << "PrimaryLabel" << true << QColor("#FFFFFF");
    QTest::newRow("label light") << "PrimaryLabel" << false << QColor("#000000");
}

void ResourceLookupTest::shippedColours()
{
    QFETCH(QString, name);
    QFETCH(bool, dark);
    QFETCH(QColor, expected);
    // Reads the table straight from its source and not through NamedColors, whose fallback would
    // hide a missing entry.
    const NamedColorTable table = NamedColorTable::load(NamedColors::builtInSource());
    QVERIFY2(!table.isEmpty(), "the compiled-in colour table is missing or unreadable");
    // color() on the table gives an optional, so this checks both that the entry exists and that
    // its value is right.
    QCOMPARE(table.color(name, dark), std::optional<QColor>(expected));
    // The fallback agrees with what ships, so a lost file does not change the look.
    QCOMPARE(NamedColors::fallback(name, dark), expected);
}

void ResourceLookupTest::tableReadsBothModes()
{
    const auto table = NamedColorTable::fromJson(R"({"Accent": {"dark": "#336699", "light": "#112233"}})");
    QVERIFY(table);
    NamedColors colors(*table);
    QCOMPARE(colors.color("Accent", true), QColor("#336699"));
    QCOMPARE(colors.color("Accent", false), QColor("#112233"));
    QVERIFY(colors.contains("Accent"));
    QVERIFY(!colors.contains("accent")); // names are exact
}

// Ink is the readable colour for the mode: white on dark, black on light. Unknown and empty names
// get it too, while the canvas has its own fallback.
void ResourceLookupTest::missingNameFallsBack_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("canvas dark") << "CanvasBackground" << true << QColor(Qt::black);
    QTest::newRow("canvas light") << "CanvasBackground" << false << QColor("#F2F2F0");
    QTest::newRow("label dark is ink") << "PrimaryLabel" << true << QColor(Qt::white);
    QTest::newRow("label light is ink") << "PrimaryLabel" << false << QColor(Qt::black);
    QTest::newRow("unknown dark is ink") << "NoSuchColour" << true << QColor(Qt::white);
    QTest::newRow("unknown light is ink") << "NoSuchColour" << false << QColor(Qt::black);
    QTest::newRow("empty name") << "" << false << QColor(Qt::black);
}

void ResourceLookupTest::missingNameFallsBack()
{
    QFETCH(QString, name);
    QFETCH(bool, dark);
    QFETCH(QColor, expected);
    // An empty table forces the fallback for every name, the known ones included.
    NamedColors colors(NamedColorTable{});
    // contains() tells only what the table holds, so it is false even for names that have a
    // fallback.
    QVERIFY(!colors.contains(name));
    QCOMPARE(colors.color(name, dark), expected);
}

// Damage has two levels. If the document is not a JSON object, nothing parses; if a single entry
// is bad, only that entry is dropped. An entry needs valid colours for both modes, so one mode
// alone counts as bad.
void ResourceLookupTest::damagedTables_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<bool>("hasAccent");
    QTest::newRow("not json") << QByteArray("{ nope") << false << false;
    QTest::newRow("array") << QByteArray("[1, 2]") << false << false;
    QTest::newRow("bad colour") << QByteArray(R"({"Accent": {"dark": "#zzz", "light": "#112233"}})") << true << false;
    QTest::newRow("one mode only") << QByteArray(R"({"Accent": {"dark": "#336699"}})") << true << false;
    QTest::newRow("not an object") << QByteArray(R"({"Accent": "#336699"})") << true << false;
    QTest::newRow("good next to bad")
        << QByteArray(R"({"Bad": 3, "Accent": {"dark": "#336699", "light": "#112233"}})") << true << true;
}

void ResourceLookupTest::damagedTables()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, parses);
    QFETCH(bool, hasAccent);
    const auto table = NamedColorTable::fromJson(json);
    QCOMPARE(table.has_value(), parses);
    // A failed parse is replaced by an empty table, so the lookups below must work for every row.
    NamedColors colors(table.value_or(NamedColorTable{}));
    QCOMPARE(colors.contains("Accent"), hasAccent);
    // Whatever the damage, a lookup still yields a real colour.
    QVERIFY(colors.color("Accent", true).isValid());
    // None of the tables above defines this name, so white can only come from the fallback.
    QCOMPARE(colors.color("PrimaryLabel", true), QColor(Qt::white));
}

void ResourceLookupTest::missingFileGivesEmptyTable()
{
    QTemporaryDir dir;
    // A path without a file gives an empty table and not an error.
    QVERIFY(NamedColorTable::load(dir.filePath("absent.json")).isEmpty());
    QFile broken(dir.filePath("broken.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The length is given because the text starts with a zero byte; without it the write would
    // stop there and leave an empty file.
    broken.write("\x00\xff garbage", 10);
    // Closing flushes the bytes to disk before load() opens the file by name.
    broken.close();
    QVERIFY(NamedColorTable::load(broken.fileName()).isEmpty());
}

// The whole family name must match, whatever its case, and the result has the official spelling:
// "kestvane-logotype" gives "Kestvane-Logotype". A space for the hyphen or an added word is no
// match.
void ResourceLookupTest::logotypeFamily_data()
{
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("installed") << QStringList{"Inter", "Kestvane-Logotype"} << "Kestvane-Logotype";
    QTest::newRow("other case") << QStringList{"kestvane-logotype"} << "Kestvane-Logotype";
    QTest::newRow("absent") << QStringList{"Inter", "DejaVu Sans"} << "Substitute";
    QTest::newRow("near miss") << QStringList{"Kestvane Logotype", "Kestvane-Logotype Pro"} << "Substitute";
    QTest::newRow("no fonts at all") << QStringList{} << "Substitute";
}

void ResourceLookupTest::logotypeFamily()
{
    QFETCH(QStringList, installed);
    QFETCH(QString, expected);
    // The list of installed families is passed in, so these rows do not depend on the fonts of the
    // machine.
    QCOMPARE(BrandFonts::resolveLogotype(installed, "Substitute"), expected);
}

void ResourceLookupTest::logotypeFallsBackWhenNotInstalled()
{
    // No logotype font ships with the app; unless the machine has one, the system font
    // stands in and the family is never empty.
    BrandFonts fonts;
    QVERIFY(!fonts.logotypeFamily().isEmpty());
    // The exact result can be checked only where the font is absent. The search ignores case, just
    // as resolveLogotype does.
    if (!QFontDatabase::families().contains("Kestvane-Logotype", Qt::CaseInsensitive)) {
        QVERIFY(!fonts.hasLogotype());
        QCOMPARE(fonts.logotypeFamily(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    }
}

// Loads a small QML document that uses both singletons as a screen would, which also tests that
// the module is registered and can be imported.
void ResourceLookupTest::screensReachBothFromQml()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Kestvane.Resources
        Item {
            property color canvasDark: NamedColors.color("CanvasBackground", true)
            property color labelLight: NamedColors.color("PrimaryLabel", false)
            property color missing: NamedColors.color("Nope", true)
            property string logotype: BrandFonts.logotypeFamily
        })", QUrl("qrc:/test.qml"));
    // create() returns null if the import or the document fails, and errorString() then gives the
    // reason. The object is declared after the engine and so is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("canvasDark").value<QColor>(), QColor("#000000"));
    QCOMPARE(object->property("labelLight").value<QColor>(), QColor("#000000"));
    // An unknown name follows the same rule through QML: ink for dark mode is white.
    QCOMPARE(object->property("missing").value<QColor>(), QColor(Qt::white));
    QVERIFY(!object->property("logotype").toString().isEmpty());
}

QTEST_MAIN(ResourceLookupTest)
#include "tst_resource_lookup.moc"
