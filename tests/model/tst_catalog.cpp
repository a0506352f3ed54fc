/*
 * Pins down the value types of the shop, meaning products, colour variants and cart items, and
 * then the built-in product list. The first tests build objects by hand to fix defaults, equality,
 * price text and subtotals. The later ones read the shared list from ProductsData and check rules
 * that hold across it, the special first entry and the lookups by name. The list tests depend on
 * its order, since the first product is the one with colourways and a hero image.
 */
#include "Product.h"
#include "ProductsData.h"

#include <QtTest>

class CatalogTest : public QObject {
    Q_OBJECT

private slots:
    void productDefaults()
    {
        // Just the six required arguments are given, so whatever is checked below comes from the
        // defaults.
        const Product p(QStringLiteral("X"), 10, QStringLiteral("TOPS"), QStringLiteral("img"),
                        QStringLiteral("tshirt.fill"), QStringLiteral("d"));
        QCOMPARE(p.tag, QStringLiteral("COMING SOON"));
        QVERIFY(p.isComingSoon);
        QVERIFY(p.is3DVerified);
        QCOMPARE(p.rotatingVideoExtension, QStringLiteral("mov"));
        QCOMPARE(p.materialType, QStringLiteral("BESPOKE MILLED COTTON"));
        // The optional fields start out absent, which is different from holding an empty string.
        QVERIFY(!p.dropSeries && !p.rotatingVideoName && !p.heroImageName && !p.colorVariants && !p.texture3DName);
    }

    void productIdentity()
    {
        // Each call passes identical arguments, so two results can differ only in the identity
        // they get when constructed.
        auto make = [] {
            return Product(QStringLiteral("X"), 10, QStringLiteral("TOPS"), QStringLiteral("img"),
                           QStringLiteral("tshirt.fill"), QStringLiteral("d"));
        };
        const Product a = make();
        QVERIFY(a != make());
        Product copy = a;
        // A copy keeps its identity, and equality goes by that: changing the tag leaves the two
        // equal. Code that needs to notice changed contents can't rely on comparing products.
        copy.tag = QStringLiteral("SOLD OUT");
        QCOMPARE(copy, a);
    }

    void formattedPrice_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "$0.00";
        QTest::newRow("whole") << 48.0 << "$48.00";
        // Two decimals are padded in, so 1234.5 becomes 1234.50, and no comma is put between the
        // thousands.
        QTest::newRow("no thousands separator") << 1234.5 << "$1234.50";
    }
    void formattedPrice()
    {
        QFETCH(double, price);
        QFETCH(QString, text);
        const Product p(QStringLiteral("X"), price, QString(), QString(), QString(), QString());
        QCOMPARE(p.formattedPrice(), text);
    }

    void subtotal()
    {
        const Product p(QStringLiteral("X"), 95, QString(), QString(), QString(), QString());
        QCOMPARE(CartItem(p, QStringLiteral("M"), 3).subtotal(), 285.0);
    }

    void variantEquality()
    {
        ProductColorVariant v(QStringLiteral("WHITE"), SRGBColor::white(), QStringLiteral("V"), QStringLiteral("mp4"));
        ProductColorVariant copy = v;
        QCOMPARE(copy, v);
        // Unlike a product, a variant stops being equal to its copy once a field changes, although
        // the id is still shared.
        copy.texture3DName = QStringLiteral("tex_a");
        QVERIFY(copy != v); // an absent texture differs from a present one
        ProductColorVariant twin(QStringLiteral("WHITE"), SRGBColor::white(), QStringLiteral("V"), QStringLiteral("mp4"));
        QVERIFY(twin != v); // ids differ
    }

    void collectionShape()
    {
        const QList<Product>& products = ProductsData::sampleProducts();
        QCOMPARE(products.size(), 19);
        QCOMPARE(products.first().name(), QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"));
        QCOMPARE(products.last().name(), QStringLiteral("ORGANIC COTTON BOXER BRIEF"));
        QCOMPARE(ProductsData::categories(),
                 (QStringList{"TOPS", "HOODIES", "OUTERWEAR", "BOTTOMS", "FOOTWEAR", "BAGS", "ACCESSORIES"}));
        // A set drops duplicates, so ending with 19 entries for 19 products proves that no two
        // share a name.
        QSet<QString> names;
        for (int i = 0; i < products.size(); ++i) {
            const Product& p = products[i];
            names.insert(p.name());
            QCOMPARE(p.tag, QStringLiteral("COMING SOON"));
            // The presence test comes first because the texture name is optional and is
            // dereferenced right after it.
            QVERIFY(p.texture3DName && p.texture3DName->startsWith(QLatin1String("tex_")));
            // Descriptions must be 90 to 200 characters long, both ends included; a failure prints
            // the product's name, as the loop index isn't shown.
            QVERIFY2(p.description().size() >= 90 && p.description().size() <= 200, qPrintable(p.name()));
            // Rounding down changes nothing, so prices are whole amounts.
            QCOMPARE(p.price(), std::floor(p.price()));
            // The first product must have variants and a hero image, and the other 18 must have
            // neither.
            QCOMPARE(bool(p.colorVariants), i == 0);
            QCOMPARE(bool(p.heroImageName), i == 0);
            QVERIFY(!p.rotatingVideoName);
        }
        QCOMPARE(names.size(), 19);
        // The list is built once: ids stay the same within a run.
        QCOMPARE(ProductsData::sampleProducts().first().id(), products.first().id());
    }

    void firstProductColourways()
    {
        const Product& tee = ProductsData::sampleProducts().first();
        // The dereferences here count on the first product having both optional fields, which
        // collectionShape() checks.
        QCOMPARE(*tee.heroImageName, QStringLiteral("product_tee_hero"));
        const QList<ProductColorVariant>& variants = *tee.colorVariants;
        QCOMPARE(variants.size(), 2);
        QCOMPARE(variants[0].colorName(), QStringLiteral("WHITE"));
        QCOMPARE(variants[0].swatchColor(), SRGBColor::white());
        QCOMPARE(*variants[0].texture3DName, QStringLiteral("tex_tee_varo_white"));
        QCOMPARE(variants[1].colorName(), QStringLiteral("BLACK"));
        QCOMPARE(variants[1].videoName(), QStringLiteral("VaroRotateBlack"));
        QCOMPARE(variants[1].videoExtension(), QStringLiteral("mp4"));
    }

    void lookups()
    {
        QCOMPARE(ProductsData::productNamed(QStringLiteral("TACTICAL CROSSBODY BAG"))->imageName(),
                 QStringLiteral("product_bag"));
        // The same name in lower case finds nothing: the match is case-sensitive, and a miss gives
        // a result that tests false, so callers should check before dereferencing.
        QVERIFY(!ProductsData::productNamed(QStringLiteral("tactical crossbody bag")));
        // A partial name can fit several products; the expected answer is the very first in the
        // list, so reordering the list can change such results.
        QCOMPARE(ProductsData::firstProductContaining(QStringLiteral("TEE"))->name(),
                 QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"));
        QCOMPARE(ProductsData::firstProductContaining(QStringLiteral("HOODIE"))->name(),
                 QStringLiteral("BRIMLOW FRENCH TERRY HOODIE"));
    }
};

QTEST_GUILESS_MAIN(CatalogTest)
#include "tst_catalog.moc"
