/*
 * Checks the models behind the storefront screens without loading any QML: the catalogue with its
 * search and category chips, the featured card and the product detail sheet. Values are read
 * through model roles and getters, while signal spies count the changes, because views react to
 * signals and a needless one could cost them a rebuild. The sheet acts on a CartState, so the
 * saving test gives it one on a memory store with a manual clock.
 */
#include "CatalogModel.h"
#include "FeaturedCardModel.h"
#include "ProductDetailModel.h"
#include "ProductsData.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The shelves shown, as "CATEGORY:count".
QStringList shelvesOf(CategorySectionsModel& sections)
{
    QStringList result;
    // Hidden shelves remain as rows, so ShownRole has to be asked for each row; rowCount() would
    // include them. A shelf comes out as, for example, "BOTTOMS:2 ITEMS".
    for (int i = 0; i < sections.rowCount(); ++i)
        if (sections.data(sections.index(i), CategorySectionsModel::ShownRole).toBool())
            result.append(sections.data(sections.index(i), CategorySectionsModel::CategoryRole).toString() + ':' +
                      sections.data(sections.index(i), CategorySectionsModel::CountTextRole).toString());
    return result;
}

// The nested model travels through the role as a QObject pointer, and the cast gives null for any
// other type. Callers borrow the pointer and must not delete it.
QAbstractItemModel* productsOf(CategorySectionsModel& sections, int row)
{
    return qobject_cast<QAbstractItemModel*>(
        sections.data(sections.index(row), CategorySectionsModel::ProductsRole).value<QObject*>());
}

// The name must match a catalogue product exactly, as the result is dereferenced unchecked.
Product named(const char* name)
{
    return *ProductsData::productNamed(QString::fromUtf8(name));
}

} // namespace

class StoreModelsTest : public QObject {
    Q_OBJECT

private slots:
    // The search and the chips hide shelves and cards; nothing is removed, so no card (and
    // no 3D scene in its view) is torn down or rebuilt.
    void searchHidesAndRemovesNothing()
    {
        CatalogModel catalog;
        CategorySectionsModel& sections = *catalog.sections();
        // Attached before the first search, so it checks the model's signals and indexes through
        // every later change.
        QAbstractItemModelTester tester(&sections, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(sections.rowCount(), 7);
        // Row 3 is the BOTTOMS shelf. The pointer is kept to prove at the end that the same object
        // is still in place.
        QAbstractItemModel* bottoms = productsOf(sections, 3);
        QCOMPARE(bottoms->rowCount(), 3);
        QSignalSpy removedShelves(&sections, &QAbstractItemModel::rowsRemoved);
        QSignalSpy removedCards(bottoms, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&sections, &QAbstractItemModel::modelReset);

        catalog.setSearchText(QStringLiteral("cotton"));
        QVERIFY(shelvesOf(sections).contains(QStringLiteral("BOTTOMS:2 ITEMS")));
        int shownCards = 0;
        for (int i = 0; i < bottoms->rowCount(); ++i)
            shownCards += bottoms->data(bottoms->index(i, 0), ShelfProductsModel::ShownRole).toBool() ? 1 : 0;
        // Two of the three cards match "cotton". The third keeps its row and merely reports itself
        // as not shown, in step with the "2 ITEMS" of the shelf.
        QCOMPARE(shownCards, 2);

        catalog.setSearchText(QStringLiteral("zzz"));
        QVERIFY(shelvesOf(sections).isEmpty());
        QVERIFY(catalog.showsEmptyState());
        catalog.clearSearch();
        QCOMPARE(shelvesOf(sections).size(), 7);
        // Equal addresses mean that the shelf kept its product model through both searches, so a
        // view bound to it has nothing to rebuild.
        QCOMPARE(productsOf(sections, 3), bottoms);
        QCOMPARE(removedShelves.count(), 0);
        QCOMPARE(removedCards.count(), 0);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(catalog.sectionsMotion(), Motion::none());
    }

    void chipsAnimateAndTypingDoesNot()
    {
        CatalogModel catalog;
        QSignalSpy empty(&catalog, &CatalogModel::showsEmptyStateChanged);
        catalog.chooseCategory(QStringLiteral("BAGS"));
        QCOMPARE(shelvesOf(*catalog.sections()), QStringList{"BAGS:2 ITEMS"});
        QCOMPARE(catalog.sectionsMotion(), Motion::spring(0.3, 0.8, 0));

        catalog.setSearchText(QStringLiteral("hoodie")); // only outside the chosen category
        QVERIFY(catalog.showsEmptyState());
        // Choosing BAGS left the empty state alone; the search turned it on, which makes one
        // signal.
        QCOMPARE(empty.count(), 1);
        // The spring left by the chip must not linger, or the next typed letter would animate the
        // shelves.
        QCOMPARE(catalog.sectionsMotion(), Motion::none());
        QVERIFY(catalog.showsClearButton());

        QSignalSpy chosen(&catalog, &CatalogModel::selectedCategoryChanged);
        catalog.chooseCategory(QStringLiteral("BAGS")); // already selected: nothing happens
        QCOMPARE(chosen.count(), 0);
        catalog.chooseCategory(QStringLiteral("ALL"));
        // The search text outlives the change of category: ALL still filters by "hoodie", so one
        // shelf is shown and not seven.
        QCOMPARE(shelvesOf(*catalog.sections()), QStringList{"HOODIES:2 ITEMS"});
    }

    void featuredCardIdentityFollowsTheColourway()
    {
        FeaturedCardModel card;
        card.setProduct(named("VARO SERIES BOXY GRAPHIC TEE"));
        // A new product starts at its first colourway, and the name of that colourway serves as
        // the viewer's identity.
        QCOMPARE(card.viewerIdentity(), QStringLiteral("WHITE"));
        QCOMPARE(card.viewerTextureName(), QStringLiteral("tex_tee_varo_white"));
        QSignalSpy viewer(&card, &FeaturedCardModel::viewerChanged);
        card.chooseColorway(1);
        // Identity and texture change together under a single signal.
        QCOMPARE(viewer.count(), 1);
        QCOMPARE(card.viewerIdentity(), QStringLiteral("BLACK"));
        QCOMPARE(card.viewerTextureName(), QStringLiteral("tex_tee_varo_black"));
        card.chooseColorway(1);
        QCOMPARE(viewer.count(), 1); // the same swatch keeps the viewer

        card.setProduct(named("TECHNICAL OVERSIZED BOMBER"));
        // Index 1 was chosen on the tee. It must not carry over, since the bomber has no colour
        // variants to index.
        QCOMPARE(card.selectedVariantIndex(), 0);
        QVERIFY(!card.hasColorVariants());
        // Without a colourway name the identity is built from the product's id, so it still
        // changes from product to product.
        QCOMPARE(card.viewerIdentity(), "hero-3d-" + card.product().idString().toUpper());
        QCOMPARE(card.viewerTextureName(), QStringLiteral("tex_bomber_c001_black"));
        QCOMPARE(card.dropSeriesLabel(), QStringLiteral("COLLECTION 001"));
    }

    void detailNotifySavesTheChosenSizeAndDismisses()
    {
        MemoryPreferencesStore store;
        ManualScheduler scheduler;
        CartState state(store, {}, scheduler);
        const Product tee = named("VARO SERIES BOXY GRAPHIC TEE");
        // Three sheets in a row save L, L and S. The two L saves merge, which leaves two lines: L
        // with quantity 2, then S.
        for (const char* size : {"L", "L", "S"}) {
            state.setSelectedProduct(tee);
            ProductDetailModel sheet;
            // The sheet saves and dismisses through the state handed over here; setProduct alone
            // gives it nothing to act on.
            sheet.setCartState(&state);
            sheet.setProduct(tee);
            // Each new sheet starts at M, whatever size the previous one saved.
            QCOMPARE(sheet.selectedSize(), QStringLiteral("M"));
            sheet.chooseSize(QString::fromLatin1(size));
            sheet.notifyOnDrop();
            // Saving also dismisses the sheet, which shows as the state's selected product being
            // cleared.
            QVERIFY(!state.selectedProduct());
        }
        QCOMPARE(state.cartItems().size(), 2);
        QCOMPARE(state.cartItems()[0].selectedSize, QStringLiteral("L"));
        QCOMPARE(state.cartItems()[0].quantity, 2);
        QCOMPARE(state.cartItems()[1].selectedSize, QStringLiteral("S"));

        state.setSelectedProduct(tee);
        ProductDetailModel closing;
        closing.setCartState(&state);
        closing.setProduct(tee);
        // Closing clears the selection as well but saves nothing, so the cart still has its two
        // lines.
        closing.close();
        QVERIFY(!state.selectedProduct());
        QCOMPARE(state.cartItems().size(), 2);
    }

    void detailTextureChangesOnlyWhenTheNameDoes()
    {
        ProductDetailModel sheet;
        sheet.setProduct(named("DRIFTMARK MODULAR CARGO TROUSER"));
        QCOMPARE(sheet.designVariants().last(), QStringLiteral("03 MINIMAL TONAL"));
        QSignalSpy texture(&sheet, &ProductDetailModel::resolved3DTextureChanged);
        sheet.chooseDesign(2); // designs do not change a trouser's texture
        QCOMPARE(sheet.selectedDesignName(), QStringLiteral("03 MINIMAL TONAL"));
        QCOMPARE(texture.count(), 0);

        sheet.setProduct(named("BRIMLOW FRENCH TERRY HOODIE"));
        // The design index 2 chosen for the trouser is reset by the new product.
        QCOMPARE(sheet.selectedDesignIndex(), 0);
        QCOMPARE(sheet.resolved3DTexture(), QStringLiteral("tex_hoodie_core_black"));
        sheet.chooseDesign(3);
        // One signal came from switching trouser to hoodie, the second from design 3. The earlier
        // design choice on the trouser added none.
        QCOMPARE(texture.count(), 2);
        QCOMPARE(sheet.resolved3DTexture(), QStringLiteral("tex_hoodie_woodcut_black"));
    }

    void sheetSizeStaysWithinItsLimits_data()
    {
        QTest::addColumn<QSizeF>("available");
        QTest::addColumn<QSizeF>("expected");
        // Width is held to 460-600 and height to 720-920, each by itself. So 420 x 700 grows to
        // 460 x 720, 1200 x 1000 shrinks to 600 x 920, and 500 x 820 passes unchanged.
        QTest::newRow("inside") << QSizeF(500, 820) << QSizeF(500, 820);
        QTest::newRow("too small") << QSizeF(420, 700) << QSizeF(460, 720);
        QTest::newRow("too large") << QSizeF(1200, 1000) << QSizeF(600, 920);
    }

    void sheetSizeStaysWithinItsLimits()
    {
        QFETCH(QSizeF, available);
        QFETCH(QSizeF, expected);
        QCOMPARE(ProductDetailModel::sheetContentSize(available), expected);
    }
};

QTEST_GUILESS_MAIN(StoreModelsTest)
#include "tst_store_models.moc"
