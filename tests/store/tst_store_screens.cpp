/*
 * Runs the store's QML screens in a real window and drives them as a user would, clicking items
 * found by name and typing into the search field. After each action it checks two sides: what the
 * items show and what the harness's app state holds. State is mostly compared straight after the
 * click, whereas items that QML creates, hides or destroys later are awaited with the QTRY_
 * macros. A test that uses the harness has to wait for the window to be exposed before it touches
 * an item. The last test saves pictures of the screens and checks their background colour.
 */
#include "StoreHarness.h"

#include "CatalogModel.h"
#include "ProductsData.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest>

// Statically linked QML modules are registered only if something refers to their plugin class.
// Without these lines the linker could drop them, and the imports in the screens would fail at run
// time.
Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StatePlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StorePlugin)

namespace {

// A missing item reads as an empty string, so a wrong item name shows up as a text mismatch
// instead of a crash.
QString textOf(const QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// Names repeat from card to card, so callers narrow the search by passing the card, shelf or sheet
// as root; the first match wins.
QQuickItem* childNamed(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> all = StoreHarness::itemsNamed(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

// The shelf delegates of the catalog, in model order, each brought into view first.
QStringList shelfTitles(const StoreHarness& harness)
{
    QStringList titles;
    // The list is hidden while the empty state is shown, so a search without a result gives no
    // titles at all.
    auto* shelves = harness.find("shelves");
    if (!shelves || !shelves->isVisible())
        return titles;
    // The count includes shelves that are filtered out: they stay in the model as invisible
    // delegates and are skipped below.
    const int count = shelves->property("count").toInt();
    for (int i = 0; i < count; ++i) {
        // A list view creates delegates only around its visible part, so itemAtIndex would return
        // null for a far shelf. Scrolling there first makes the delegate exist. The final 0 is the
        // value of ListView.Beginning.
        QMetaObject::invokeMethod(shelves, "positionViewAtIndex", Q_ARG(int, i), Q_ARG(int, 0));
        QQuickItem* shelf = nullptr;
        QMetaObject::invokeMethod(shelves, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, shelf), Q_ARG(int, i));
        if (!shelf || !shelf->isVisible())
            continue; // left out by the search or the chip
        // For example, the title "TOPS" and the count "2 ITEMS" become "TOPS:2 ITEMS".
        titles.append(textOf(childNamed(shelf, "shelfTitle")) + QLatin1Char(':') +
                      textOf(childNamed(shelf, "shelfCount")));
    }
    // Puts the list back at the top, so that later steps find the first shelves in place again.
    QMetaObject::invokeMethod(shelves, "positionViewAtBeginning");
    return titles;
}

const QStringList kAllShelves = {"TOPS:2 ITEMS",     "HOODIES:2 ITEMS", "OUTERWEAR:2 ITEMS", "BOTTOMS:3 ITEMS",
                                 "FOOTWEAR:3 ITEMS", "BAGS:2 ITEMS",    "ACCESSORIES:5 ITEMS"};

// Does not scroll, unlike shelfTitles(): the result is null for a delegate that has not been
// created yet, and for a null list.
QQuickItem* itemAt(QQuickItem* list, int index)
{
    QQuickItem* item = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

// The item named `name` in the first card of the first shelf.
QQuickItem* firstCardPart(const StoreHarness& harness, const QString& name)
{
    // Goes from the outer list to shelf 0, then to the row inside that shelf and to its card 0.
    // The tests below expect this card to be the VARO tee.
    QQuickItem* firstShelf = itemAt(harness.find("shelves"), 0);
    return childNamed(itemAt(childNamed(firstShelf, "shelfRow"), 0), name);
}

// The keys go to the window, which passes them to the item with active focus, so the field has to
// be focused before this is called.
void typeText(QWindow* window, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(window, *c);
}

} // namespace

class StoreScreensTest : public QObject {
    Q_OBJECT

private slots:
    // Each screen compiles on its own, so a broken file is named by its own errors.
    void screensCompile_data()
    {
        QTest::addColumn<QString>("file");
        // One row per file, so each screen passes or fails under its own name.
        for (const char* file : {"HomeView", "FeaturedProductCard", "ProductCatalogView", "CategoryShelf",
                                 "ProductCard", "ProductDetailView"})
            QTest::newRow(file) << QString::fromLatin1(file);
    }

    void screensCompile()
    {
        QFETCH(QString, file);
        QQmlEngine engine;
        // The modules live in the resource file system, so imports inside the screens are resolved
        // from its root.
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kestvane/Store/%1.qml").arg(file)));
        // Ready means compiled; no object is created, so bindings are not evaluated here. On
        // failure the error string is printed as the message.
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    }

    void catalogShowsSevenShelvesInOrder()
    {
        StoreHarness harness(QStringLiteral("catalog"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        QCOMPARE(shelfTitles(harness), kAllShelves);
        QVERIFY(!harness.find("emptyState")->isVisible());
        QVERIFY(!harness.find("clearSearchButton")->isVisible());
    }

    void chipShowsOneShelf()
    {
        StoreHarness harness(QStringLiteral("catalog"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        // ALL is chip 0 and the categories follow in shelf order, which makes BAGS chip 6. It has
        // to be scrolled into view before a click can reach it.
        harness.bringIntoView("categoryChips", 6);
        harness.bringIntoView("categoryChips", 6);
        QVERIFY(harness.click(harness.find("chip_BAGS")));
        // The shelves follow the selection with a delay, so the comparison is repeated until it
        // holds or times out.
        QTRY_COMPARE(shelfTitles(harness), QStringList{"BAGS:2 ITEMS"});
        QVERIFY(harness.click(harness.find("chip_BAGS"))); // already selected: nothing changes
        QCOMPARE(shelfTitles(harness), QStringList{"BAGS:2 ITEMS"});
        harness.bringIntoView("categoryChips", 0);
        harness.bringIntoView("categoryChips", 0);
        QVERIFY(harness.click(harness.find("chip_ALL")));
        QTRY_COMPARE(shelfTitles(harness), kAllShelves);
    }

    void searchWithoutResultShowsTheEmptyState()
    {
        StoreHarness harness(QStringLiteral("catalog"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        auto* field = harness.find("searchField");
        QVERIFY(harness.click(field));
        // Typing before the focus has arrived would send the keys elsewhere.
        QTRY_VERIFY(field->hasActiveFocus());
        // The characters would form a broken regular expression, but they are plain text that no
        // product contains.
        typeText(harness.window, "(.*zz");
        QCOMPARE(field->property("text").toString(), QStringLiteral("(.*zz"));
        QTRY_VERIFY(harness.find("emptyState")->isVisible());
        QVERIFY(!harness.find("shelves")->isVisible());
        QVERIFY(harness.find("clearSearchButton")->isVisible());

        QVERIFY(harness.click(harness.find("clearSearchButton")));
        QTRY_VERIFY(!harness.find("emptyState")->isVisible());
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!harness.find("clearSearchButton")->isVisible());
        QCOMPARE(shelfTitles(harness), kAllShelves);

        // The viewers' own keys ("r", "=", "-") are text while the field has the focus.
        QVERIFY(harness.click(field));
        typeText(harness.window, "r=-");
        QCOMPARE(field->property("text").toString(), QStringLiteral("r=-"));
        QVERIFY(harness.click(harness.find("clearSearchButton")));
        QTRY_COMPARE(shelfTitles(harness), kAllShelves);

        // A search that keeps a shelf keeps its cards: no card (and no 3D scene) is rebuilt.
        QQuickItem* hoodieCard = nullptr;
        // The tracked item is the name label inside the card. It is destroyed together with its
        // card, so it can stand for the card in the checks below.
        for (QQuickItem* name : harness.findVisible("cardName")) {
            if (textOf(name) == QLatin1String("BRIMLOW FRENCH TERRY HOODIE"))
                hoodieCard = name;
        }
        QVERIFY(hoodieCard);
        // A QPointer turns null when its object is deleted, which makes the later checks prove
        // that the card was never destroyed, not just that an equal one exists.
        QPointer<QQuickItem> kept = hoodieCard;
        QVERIFY(harness.click(field));
        typeText(harness.window, "hoodie");
        QTRY_COMPARE(shelfTitles(harness), QStringList{"HOODIES:2 ITEMS"});
        QVERIFY(kept);
        // Appended to the text already there, this makes "hoodiezz", which matches nothing and
        // hides the hoodie shelf as well.
        typeText(harness.window, "zz");
        QTRY_VERIFY(harness.find("emptyState")->isVisible());
        QVERIFY(harness.click(harness.find("clearSearchButton")));
        QTRY_COMPARE(shelfTitles(harness), kAllShelves);
        QVERIFY(kept); // and it is still the same card after the empty state
    }

    void alertMergesWithoutOpeningTheSheet()
    {
        StoreHarness harness(QStringLiteral("catalog"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        QQuickItem* alert = firstCardPart(harness, "alertButton");
        QVERIFY(alert);
        QVERIFY(harness.click(alert));
        // The second click has the same product and size, so it raises the quantity of the one
        // entry to 2 instead of adding another.
        QVERIFY(harness.click(alert));
        QCOMPARE(harness.state->cartItems().size(), 1);
        const CartItem item = harness.state->cartItems().first();
        QCOMPARE(item.product().name(), QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"));
        // No sheet was opened to choose a size, so the alert uses "M".
        QCOMPARE(item.selectedSize, QStringLiteral("M"));
        QCOMPARE(item.quantity, 2);
        QVERIFY(!harness.state->selectedProduct());
        // A missing toast compares as an empty string, which gives a readable failure.
        QCOMPARE(harness.state->toastMessage().value_or(QString()),
                 QStringLiteral("SAVED VARO SERIES BOXY GRAPHIC TEE (M) FOR DROP ALERT"));
    }

    void cardOpensAndCloseDismissesTheSheet_data()
    {
        QTest::addColumn<QString>("part");
        // Each row clicks a different part of the same card; all three must open the same sheet.
        QTest::newRow("media area") << "cardMedia";
        QTest::newRow("name and price") << "cardText";
        QTest::newRow("3D INSPECT") << "inspectButton";
    }

    void cardOpensAndCloseDismissesTheSheet()
    {
        QFETCH(QString, part);
        StoreHarness harness(QStringLiteral("catalog"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        QVERIFY(harness.click(firstCardPart(harness, part)));
        QVERIFY(harness.state->selectedProduct());
        QCOMPARE(harness.state->selectedProduct()->name(), QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"));
        // The state has changed by now, but the sheet's items are created afterwards and have to
        // be awaited.
        QTRY_VERIFY(harness.find("closeButton"));
        QCOMPARE(textOf(harness.find("detailName")), QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"));

        QVERIFY(harness.click(harness.find("closeButton")));
        QVERIFY(!harness.state->selectedProduct());
        QTRY_VERIFY(!harness.find("closeButton"));
        // Looking at a product and closing the sheet must not save anything.
        QVERIFY(harness.state->cartItems().isEmpty());
    }

    void notifySavesTheChosenSizeAndDismisses()
    {
        StoreHarness harness(QStringLiteral("catalog"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        QVERIFY(harness.click(firstCardPart(harness, "cardMedia")));
        QTRY_VERIFY(harness.find("notifyButton"));
        QQuickItem* sheet = harness.find("detailView");
        QQuickItem* body = childNamed(sheet, "detailBody");
        // Scrolls to the very end, since content height minus visible height is the last position:
        // 1200 of content in a view of 800 gives 400. The size buttons have to be on screen to be
        // clicked.
        body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
        QVERIFY(harness.click(childNamed(sheet, "size_L")));
        // Back to the top, where the design chips and the swatches can be reached.
        body->setProperty("contentY", 0);
        QVERIFY(harness.click(childNamed(sheet, "designChip2")));
        // Chips count from 0, so chip 2 is the third design.
        QCOMPARE(textOf(childNamed(sheet, "designName")), QStringLiteral("03 STENCIL"));
        // Design 2 gives the stencil and the first colourway, WHITE, gives the ending. After the
        // click on swatch 1 the design stays and the ending becomes black.
        QCOMPARE(childNamed(sheet, "detailViewer")->property("initialTextureName").toString(),
                 QStringLiteral("tex_tee_stencil_white"));
        QVERIFY(harness.click(childNamed(sheet, "detailSwatch1")));
        QCOMPARE(textOf(childNamed(sheet, "detailColorName")), QStringLiteral("BLACK"));
        QCOMPARE(childNamed(sheet, "detailViewer")->property("initialTextureName").toString(),
                 QStringLiteral("tex_tee_stencil_black"));

        QVERIFY(harness.click(harness.find("notifyButton")));
        QVERIFY(!harness.state->selectedProduct());
        QCOMPARE(harness.state->cartItems().size(), 1);
        QCOMPARE(harness.state->cartItems().first().selectedSize, QStringLiteral("L"));
        QCOMPARE(harness.state->cartItems().first().quantity, 1);
        // The old sheet must be gone before the next one opens, or the lookups below could find
        // its items.
        QTRY_VERIFY(!harness.find("notifyButton"));

        // A new sheet starts again from "M", design 0 and the first colourway.
        QVERIFY(harness.click(firstCardPart(harness, "cardMedia")));
        QTRY_VERIFY(harness.find("notifyButton"));
        // The earlier pointer belonged to the closed sheet, so the new one has to be looked up
        // again.
        sheet = harness.find("detailView");
        QCOMPARE(textOf(childNamed(sheet, "designName")), QStringLiteral("01 CORE"));
        QCOMPARE(textOf(childNamed(sheet, "detailColorName")), QStringLiteral("WHITE"));
        QVERIFY(harness.click(harness.find("notifyButton")));
        // Same product but another size: "M" gets an entry of its own and does not merge with the
        // "L" saved before.
        QCOMPARE(harness.state->cartItems().size(), 2);
        QCOMPARE(harness.state->cartItems().last().selectedSize, QStringLiteral("M"));
    }

    void featuredSwatchRebuildsTheViewer()
    {
        StoreHarness harness(QStringLiteral("home"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        QQuickItem* firstCard = harness.find("featuredCard0");
        QVERIFY(firstCard);
        // Held in a QPointer because its destruction is what the test waits for after the click on
        // the swatch.
        QPointer<QQuickItem> viewer = childNamed(firstCard, "featuredViewer");
        QVERIFY(viewer);
        QCOMPARE(viewer->property("initialTextureName").toString(), QStringLiteral("tex_tee_varo_white"));

        QQuickItem* black = childNamed(firstCard, "featuredSwatch1");
        QVERIFY(black);
        QVERIFY(harness.click(black));
        QTRY_VERIFY(!viewer); // the old viewer is gone…
        QQuickItem* rebuilt = childNamed(firstCard, "featuredViewer");
        QVERIFY(rebuilt); // …and a new one wears the black texture
        QCOMPARE(rebuilt->property("initialTextureName").toString(), QStringLiteral("tex_tee_varo_black"));

        QPointer<QQuickItem> same = rebuilt;
        QVERIFY(harness.click(black)); // the same swatch again: the viewer stays
        // Gives queued events a turn, so that the check does not come straight after the click.
        QCoreApplication::processEvents();
        QVERIFY(same);

        QVERIFY(harness.click(childNamed(firstCard, "dropAlertButton")));
        QVERIFY(harness.click(childNamed(firstCard, "dropAlertButton")));
        QCOMPARE(harness.state->cartItems().size(), 1);
        QCOMPARE(harness.state->cartItems().first().quantity, 2);
        QVERIFY(harness.click(childNamed(firstCard, "viewSpecButton")));
        QVERIFY(harness.state->selectedProduct());
    }

    void homeShowsSixCardsAndTheValuesAfterTheFirst()
    {
        StoreHarness harness(QStringLiteral("home"));
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        QList<QQuickItem*> cards;
        for (int i = 0; i < 6; ++i) {
            cards.append(harness.find(QStringLiteral("featuredCard%1").arg(i)));
            QVERIFY(cards.last());
        }
        // Six cards, one for each featured name, and no seventh.
        QVERIFY(!harness.find(QStringLiteral("featuredCard6")));
        const QList<QQuickItem*> grids = harness.findVisible("valuesGrid");
        QCOMPARE(grids.size(), 1);
        // The grid and the cards may have different parents, so their positions are compared in
        // scene coordinates.
        const qreal gridY = grids.first()->mapToScene({0, 0}).y();
        QVERIFY(gridY > cards[0]->mapToScene({0, 0}).y());
        QVERIFY(gridY < cards[1]->mapToScene({0, 0}).y());

        QVERIFY(harness.click(harness.find("dropWaitlistButton")));
        // The waitlist button presents the sign-in on top and leaves the active screen as it was;
        // the next button does switch it.
        QVERIFY(harness.state->isAuthPresented());
        QCOMPARE(harness.state->activeScreen(), AppScreen::Hero);
        QVERIFY(harness.click(harness.find("viewCollectionButton")));
        QCOMPARE(harness.state->activeScreen(), AppScreen::Catalog);
        QCOMPARE(harness.state->motionOf("activeScreen"), Motion::easeInOut(0.3));
    }

    // Renders each screen in both modes to PNG files for review, and checks the mode's paper
    // behind the content.
    void screenshots_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<bool>("dark");
        // Two modes with four pictures each make eight rows.
        for (bool dark : {true, false}) {
            const char* mode = dark ? "dark" : "light";
            QTest::addRow("home-%s", mode) << "home" << false << dark;
            QTest::addRow("home-values-%s", mode) << "home-values" << false << dark;
            QTest::addRow("catalog-%s", mode) << "catalog" << false << dark;
            QTest::addRow("detail-%s", mode) << "catalog" << true << dark;
        }
    }

    void screenshots()
    {
        QFETCH(QString, screen);
        QFETCH(bool, sheet);
        QFETCH(bool, dark);
        // "home-values" is not a screen of the harness but the home screen scrolled further down,
        // so it is mapped to "home" when the harness is built.
        const bool values = screen == QLatin1String("home-values");
        StoreHarness harness(values ? QStringLiteral("home") : screen, dark);
        QVERIFY(QTest::qWaitForWindowExposed(harness.window));
        if (values) {
            // The page scrolled down to the brand values after the first card.
            QQuickItem* page = harness.find("homePage");
            // value(0) returns null for an empty list where first() would not, so the check below
            // can report a missing grid.
            QQuickItem* grid = harness.findVisible("valuesGrid").value(0);
            QVERIFY(page && grid);
            // Measured against the scrolled content, the grid's position does not depend on the
            // current scroll offset. Subtracting 300 leaves that much of the page visible above
            // it: a grid at 1000 gives a contentY of 700.
            page->setProperty("contentY", grid->mapToItem(page->property("contentItem").value<QQuickItem*>(), {0, 0}).y() - 300);
        }
        if (sheet)
            harness.state->setSelectedProduct(ProductsData::sampleProducts().first());
        // Leaves the sheet and any running animation some time before the picture is taken.
        QTest::qWait(300);
        const QImage image = harness.window->grabWindow();
        QVERIFY(!image.isNull());
        // The pictures go to a "screens" folder below the working directory, which is created if
        // needed.
        const QString dir = QDir::current().absoluteFilePath(QStringLiteral("screens"));
        QDir().mkpath(dir);
        // The row "detail-dark" uses the catalog with a sheet, so its file is
        // "catalog-sheet-dark.png".
        const QString name = screen + (sheet ? QStringLiteral("-sheet") : QString()) +
                             (dark ? QStringLiteral("-dark") : QStringLiteral("-light")) + QStringLiteral(".png");
        QVERIFY(image.save(dir + QLatin1Char('/') + name));
        // The bottom-left corner is the page's paper in every screen.
        const QColor paper = dark ? Qt::black : Qt::white;
        // Two pixels in from the corner, taken from the image's own height, so the check also
        // holds when the picture is larger than the window's logical size.
        QCOMPARE(image.pixelColor(2, image.height() - 2).rgb(), paper.rgb());
    }
};

// These tests open windows, so they need the main that creates a GUI application, unlike the rule
// tests.
QTEST_MAIN(StoreScreensTest)
#include "tst_store_screens.moc"
