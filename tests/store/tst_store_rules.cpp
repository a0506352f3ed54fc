/*
 * Calls the StoreRules functions directly, without a window, and compares their results with fixed
 * expectations: which products are featured, how a search and a category turn the catalog into
 * shelves, and which design, colourway and texture a selection leads to. Products come either from
 * the sample collection or from fixture(), which sets just the fields a case depends on. Results
 * are flattened to string lists where order and content matter, so a mismatch prints as readable
 * text. The later tests build on the same index rules: a colourway or design index outside its
 * list is a normal input with a defined result.
 */
#include "ProductsData.h"
#include "StoreRules.h"

#include <QtTest>

using namespace StoreRules;

namespace {

// Order and duplicates are kept, so comparing two name lists also checks the catalog order.
QStringList namesOf(const QList<Product>& products)
{
    QStringList names;
    for (const Product& product : products)
        names.append(product.name());
    return names;
}

// "CATEGORY:count" for each section, in order.
QStringList shapeOf(const QList<CategorySection>& sections)
{
    QStringList shape;
    // A section without products would appear as "TOPS:0", so an empty shelf that should have been
    // dropped makes the comparison fail.
    for (const CategorySection& section : sections)
        shape.append(section.category + QLatin1Char(':') + QString::number(section.products.size()));
    return shape;
}

// The image name is derived from the product name: a product "X" gets "img_X", which the texture
// tests expect as the last fallback. Leaving out the last three arguments makes those fields
// absent, which is a different input from an empty colour list.
Product fixture(const QString& name, const QString& category, const QString& description = QStringLiteral("plain"),
                std::optional<QString> dropSeries = std::nullopt, std::optional<QString> texture = std::nullopt,
                std::optional<QList<ProductColorVariant>> variants = std::nullopt)
{
    Product::Options options;
    options.dropSeries = std::move(dropSeries);
    options.texture3DName = std::move(texture);
    options.colorVariants = std::move(variants);
    return Product(name, 10, category, QStringLiteral("img_") + name, QStringLiteral("tshirt.fill"), description,
                   std::move(options));
}

// Without a second argument the colourway has no texture of its own, which is how the tests reach
// the fallback to the product's texture.
ProductColorVariant variant(const QString& name, std::optional<QString> texture = std::nullopt)
{
    return ProductColorVariant(name, SRGBColor::grey(0.5), QStringLiteral("video"), QStringLiteral("mp4"),
                               std::move(texture));
}

using Variants = std::optional<QList<ProductColorVariant>>;

} // namespace

// Qt Test finds the private slots through the meta-object. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row. Values
// are streamed into a row in the order of the addColumn() calls.
class StoreRulesTest : public QObject {
    Q_OBJECT

private slots:
    // ---- Home -----------------------------------------------------------------------------

    void featuredFromTheCollection()
    {
        // Since a name missing from the collection is skipped, this comparison also proves that
        // each featured name exists there. The next one pins the names themselves, so a changed
        // list cannot pass merely because the function follows it.
        QCOMPARE(namesOf(homeFeaturedProducts(ProductsData::sampleProducts())), featuredProductNames());
        QCOMPARE(featuredProductNames(),
                 (QStringList{"VARO SERIES BOXY GRAPHIC TEE", "BRIMLOW FRENCH TERRY HOODIE", "TECHNICAL OVERSIZED BOMBER",
                              "DRIFTMARK MODULAR CARGO TROUSER", "KESTVANE SCULPTED TRAINER",
                              "VEKTA TACTICAL CROSSBODY BAG"}));
    }

    void featuredSkipsMissingAndTakesFirstOfDuplicates()
    {
        // Two products with the same name: the result must hold one bag and one bomber, hence the
        // size of 2 below.
        const Product bag1 = fixture(QStringLiteral("VEKTA TACTICAL CROSSBODY BAG"), QStringLiteral("BAGS"));
        const Product bag2 = fixture(QStringLiteral("VEKTA TACTICAL CROSSBODY BAG"), QStringLiteral("BAGS"));
        const Product bomber = fixture(QStringLiteral("TECHNICAL OVERSIZED BOMBER"), QStringLiteral("OUTERWEAR"));
        // Differs from the featured name in case and by a trailing blank, so it is found only if
        // names are folded or trimmed before the comparison, which must not happen.
        const Product nearMiss = fixture(QStringLiteral("technical oversized bomber "), QStringLiteral("OUTERWEAR"));
        // Catalog order bag, bomber; result in the featured order bomber, bag.
        const QList<Product> result = homeFeaturedProducts({bag1, nearMiss, bag2, bomber});
        QCOMPARE(result.size(), 2);
        QCOMPARE(result[0], bomber);
        QCOMPARE(result[1], bag1);
        // An unmatched name leaves no gap or placeholder behind; the list just gets shorter.
        QVERIFY(homeFeaturedProducts({nearMiss}).isEmpty());
        QVERIFY(homeFeaturedProducts({}).isEmpty());
    }

    // ---- Search ---------------------------------------------------------------------------

    void searchedProducts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QString varo = QStringLiteral("VARO SERIES BOXY GRAPHIC TEE");
        const QString c001 = QStringLiteral("COLLECTION 001 GRAPHIC TEE");
        const QString brimlow = QStringLiteral("BRIMLOW FRENCH TERRY HOODIE");
        const QString heavy = QStringLiteral("HEAVYWEIGHT OVERSIZED HOODIE");

        // No text means no filter: the whole collection comes back in its own order.
        QTest::newRow("empty gives everything") << QString() << namesOf(ProductsData::sampleProducts());
        QTest::newRow("lower case finds upper case") << QStringLiteral("hoodie") << QStringList{brimlow, heavy};
        QTest::newRow("mixed case") << QStringLiteral("vArO") << QStringList{varo};
        // The collection has products in TOPS, so an empty result shows that the category is not
        // among the searched fields.
        QTest::newRow("category is not searched") << QStringLiteral("TOPS") << QStringList{};
        QTest::newRow("price is not searched") << QStringLiteral("$75") << QStringList{};
        // The text is not trimmed. A blank is looked for like any other character and gives
        // everything because each sample product has one in a searched field.
        QTest::newRow("one blank is a search") << QStringLiteral(" ") << namesOf(ProductsData::sampleProducts());
        // Both tee names end in "TEE", so "tee " cannot match inside a name. The one hit comes
        // from another searched field, and trimming the text would wrongly add the second tee.
        QTest::newRow("trailing blank takes part") << QStringLiteral("tee ") << QStringList{varo};
        QTest::newRow("without the blank") << QStringLiteral("tee") << QStringList{varo, c001};
        QTest::newRow("drop series only") << QStringLiteral("core collection") << QStringList{heavy};
        // Read as a pattern, ".*" would match every product; the empty result proves a plain text
        // search.
        QTest::newRow("regex dot star is literal") << QStringLiteral(".*") << QStringList{};
        QTest::newRow("regex class is literal") << QStringLiteral("[a-z]+") << QStringList{};
        // As a regular expression this would be invalid. As plain text it is simply not found.
        QTest::newRow("unbalanced bracket") << QStringLiteral("(tee") << QStringList{};
        QTest::newRow("backslash") << QStringLiteral("\\") << QStringList{};
        QTest::newRow("emoji") << QStringLiteral("👕") << QStringList{};
        QTest::newRow("right to left") << QStringLiteral("قميص") << QStringList{};
        // 200000 characters, far longer than the fields searched: the result is an ordinary empty
        // list.
        QTest::newRow("very long text") << QString(200000, QLatin1Char('a')) << QStringList{};
        // If é were folded to e, this row would find both tees.
        QTest::newRow("no diacritic folding") << QStringLiteral("tée") << QStringList{};
    }

    void searchedProducts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        // The slot has the same name as the rule and hides it inside the class, so the call needs
        // the StoreRules:: prefix despite the using directive.
        QCOMPARE(namesOf(StoreRules::searchedProducts(ProductsData::sampleProducts(), text)), expected);
    }

    void searchFieldsAndFolding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("dropSeries"); // "-" for absent
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matches");

        // Case is ignored beyond ASCII too: É matches é. The next two rows show that the accent
        // itself still counts, in both directions.
        QTest::newRow("accented name, accented search") << "CAFÉ TEE" << "x" << "-" << "café" << true;
        QTest::newRow("accented name, plain search") << "CAFÉ TEE" << "x" << "-" << "cafe" << false;
        QTest::newRow("plain name, accented search") << "CAFE TEE" << "x" << "-" << "café" << false;
        // Capital sigma has two lower-case forms, σ and the word-final ς. The search for σ must
        // match although the Σ here ends the word.
        QTest::newRow("greek final sigma") << "ΟΔΟΣ" << "x" << "-" << "σ" << true;
        QTest::newRow("absent series never matches") << "A" << "b" << "-" << "zz" << false;
        QTest::newRow("present series matches") << "A" << "b" << "Drop ZZ" << "zz" << true;
        QTest::newRow("description") << "A" << "Soft hand" << "-" << "SOFT" << true;
        QTest::newRow("emoji in name") << "TEE 👕" << "x" << "-" << "👕" << true;
        QTest::newRow("right to left in description") << "A" << "قميص قطن" << "-" << "قطن" << true;
        // "c" is a real series here, as only "-" is turned into an absent one.
        QTest::newRow("search longer than every field") << "A" << "b" << "c" << "abcdef" << false;
    }

    void searchFieldsAndFolding()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QFETCH(QString, dropSeries);
        QFETCH(QString, text);
        QFETCH(bool, matches);
        // The table holds plain strings, so "-" is translated to std::nullopt here. An empty
        // string would be a present but empty series instead.
        const Product product = fixture(name, QStringLiteral("TOPS"), description,
                                        dropSeries == QLatin1String("-") ? std::nullopt : std::optional(dropSeries));
        // With a single product in the catalog, the size of the result is the yes or no answer.
        QCOMPARE(StoreRules::searchedProducts({product}, text).size(), matches ? 1 : 0);
    }

    // ---- Sections -------------------------------------------------------------------------

    void categorySections_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        // Seven shelves with 19 products in total, in the order of catalogCategories() rather than
        // by name or size.
        QTest::newRow("initial state: seven shelves in order")
            << "ALL" << ""
            << QStringList{"TOPS:2", "HOODIES:2", "OUTERWEAR:2", "BOTTOMS:3", "FOOTWEAR:3", "BAGS:2", "ACCESSORIES:5"};
        QTest::newRow("one category") << "BAGS" << "" << QStringList{"BAGS:2"};
        QTest::newRow("search narrows to one shelf") << "ALL" << "hoodie" << QStringList{"HOODIES:2"};
        // Category and text both have to match. The hoodies are outside TOPS, and the shelf is
        // dropped instead of being listed as "TOPS:0".
        QTest::newRow("matches only outside the category") << "TOPS" << "hoodie" << QStringList{};
        QTest::newRow("nothing matches") << "ALL" << "zzz" << QStringList{};
        QTest::newRow("a shelf of one") << "ALL" << "trainer" << QStringList{"FOOTWEAR:1"};
        // A selection that is not in the category list yields no shelf; it does not fall back to
        // showing all of them.
        QTest::newRow("unknown category") << "SHIRTS" << "" << QStringList{};
        QTest::newRow("category compared verbatim") << "bags" << "" << QStringList{};
        QTest::newRow("ALL itself is not a shelf") << "ALL" << "" << QStringList{"TOPS:2", "HOODIES:2", "OUTERWEAR:2",
                                                                            "BOTTOMS:3", "FOOTWEAR:3", "BAGS:2",
                                                                            "ACCESSORIES:5"};
    }

    void categorySections()
    {
        QFETCH(QString, selected);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        const auto sections =
            StoreRules::categorySections(ProductsData::sampleProducts(), catalogCategories(), selected, text);
        QCOMPARE(shapeOf(sections), expected);
        // Every shelf holds exactly the searched products of its category, in catalog order.
        const QList<Product> searched = StoreRules::searchedProducts(ProductsData::sampleProducts(), text);
        // When no section is expected the loop has nothing to do, and the shape comparison above
        // decides the row alone.
        for (const CategorySection& section : sections) {
            QList<Product> own;
            // std::copy_if keeps the relative order, so the comparison below checks the order
            // within a shelf as well as its content.
            std::copy_if(searched.cbegin(), searched.cend(), std::back_inserter(own),
                         [&](const Product& p) { return p.category() == section.category; });
            QCOMPARE(section.products, own);
        }
    }

    void sectionsSkipTheFirstEntryByPosition()
    {
        // In the first call "ALL" is missing from the category list and still selects everything,
        // so the selection is tested against the word and not against the first entry. TOPS stands
        // first there and is lost, although product A belongs to it.
        const QList<Product> catalog = {fixture("A", "TOPS"), fixture("B", "BAGS"), fixture("C", "tops")};
        // The first entry is skipped whatever it says; the category test is case-sensitive.
        QCOMPARE(shapeOf(StoreRules::categorySections(catalog, {"TOPS", "BAGS"}, "ALL", "")),
                 QStringList{"BAGS:1"});
        // A and C differ only in the case of their category, so each lands on a shelf of its own.
        QCOMPARE(shapeOf(StoreRules::categorySections(catalog, {"ALL", "TOPS", "tops"}, "ALL", "")),
                 (QStringList{"TOPS:1", "tops:1"}));
        QVERIFY(StoreRules::categorySections(catalog, {"ALL"}, "ALL", "").isEmpty());
        // An empty list has no first entry to skip, which must end in an empty result and not in a
        // step past its end.
        QVERIFY(StoreRules::categorySections(catalog, {}, "ALL", "").isEmpty());
    }

    void itemCountText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "0 ITEMS";
        QTest::newRow("one") << 1 << "1 ITEM";
        QTest::newRow("three") << 3 << "3 ITEMS";
        // 11 ends in the digit 1 but is still plural: the singular depends on the whole number.
        QTest::newRow("eleven") << 11 << "11 ITEMS";
    }

    void itemCountText()
    {
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(StoreRules::itemCountText(count), text);
    }

    // ---- Design list, colourway, texture --------------------------------------------------

    void designVariants_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("expected");
        // The position in these lists is the design index that resolved3DTexture() takes. For
        // tops, 0 gives a core, 1 a varo, 2 a stencil and 3 a woodcut texture; for hoodies, 1
        // gives brimlow.
        const QStringList tops{"01 CORE", "02 VARO", "03 STENCIL", "04 WOODCUT"};
        const QStringList hoodies{"01 CORE", "02 BRIMLOW", "03 STENCIL", "04 WOODCUT"};
        const QStringList others{"01 CORE ARCHIVE", "02 TECHNICAL SPEC", "03 MINIMAL TONAL"};
        QTest::newRow("tops") << "TOPS" << tops;
        QTest::newRow("hoodies") << "HOODIES" << hoodies;
        QTest::newRow("bottoms") << "BOTTOMS" << others;
        QTest::newRow("footwear") << "FOOTWEAR" << others;
        QTest::newRow("accessories") << "ACCESSORIES" << others;
        // Unlike the shelves, which compare categories verbatim, this rule ignores case.
        QTest::newRow("lower-case category is upper-cased") << "hoodies" << hoodies;
        // The category is tested for the words it contains, not for equality. This one contains
        // both, so the test for tops has to come before the one for hoodies.
        QTest::newRow("top wins over hoodie") << "HOODIE TOPS" << tops;
    }

    void designVariants()
    {
        QFETCH(QString, category);
        QFETCH(QStringList, expected);
        QCOMPARE(StoreRules::designVariants(fixture("X", category)), expected);
    }

    void activeVariant()
    {
        const Product none = fixture("A", "TOPS");
        // A present but empty colour list must behave like an absent one for each index tried
        // below.
        const Product empty = fixture("B", "TOPS", "x", std::nullopt, std::nullopt, QList<ProductColorVariant>{});
        const Product two = fixture("C", "TOPS", "x", std::nullopt, std::nullopt,
                                    QList<ProductColorVariant>{variant("WHITE"), variant("BLACK")});
        for (int index : {-1, 0, 1, 5}) {
            QVERIFY(!StoreRules::activeVariant(none, index));
            QVERIFY(!StoreRules::activeVariant(empty, index));
        }
        QCOMPARE(StoreRules::activeVariant(two, 0)->colorName(), QStringLiteral("WHITE"));
        QCOMPARE(StoreRules::activeVariant(two, 1)->colorName(), QStringLiteral("BLACK"));
        // 2 is the first index past the end. It is not clamped to the last colourway, nor is -1 to
        // the first; both mean that no colourway is active.
        QVERIFY(!StoreRules::activeVariant(two, 2));
        QVERIFY(!StoreRules::activeVariant(two, -1));
    }

    void resolved3DTexture_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("texture"); // "-" for absent
        // Qt Test checks the fetched type against the column's type, so this column and its QFETCH
        // share the Variants alias.
        QTest::addColumn<Variants>("variants");
        QTest::addColumn<int>("variantIndex");
        QTest::addColumn<int>("designIndex");
        QTest::addColumn<QString>("expected");

        const Variants none;
        const Variants whiteBlack = QList<ProductColorVariant>{variant("WHITE"), variant("BLACK")};
        // The name is neither exactly "WHITE" nor in one case, to show that a colourway counts as
        // white if the word occurs anywhere in it.
        const Variants offWhite = QList<ProductColorVariant>{variant("Off wHiTe")};
        // OLIVE has its own texture and SAND has none, so the index alone chooses between the
        // first and the second step of the fallback.
        const Variants cargo = QList<ProductColorVariant>{variant("OLIVE", "tex_cargo_olive"), variant("SAND")};

        // Tops: the product's own texture only says white or not.
        QTest::newRow("top, white product, design 0") << "TOPS" << "tex_tee_c001_white" << none << 0 << 0 << "tex_tee_core_white";
        QTest::newRow("top, white product, design 1") << "TOPS" << "tex_tee_c001_white" << none << 0 << 1 << "tex_tee_varo_white";
        QTest::newRow("top, white product, design 2") << "TOPS" << "tex_tee_c001_white" << none << 0 << 2 << "tex_tee_stencil_white";
        QTest::newRow("top, white product, design 3") << "TOPS" << "tex_tee_c001_white" << none << 0 << 3 << "tex_tee_woodcut_white";
        // A design index outside 0 to 3 gives the texture of design 1, varo, and not that of
        // design 0. The negative index in the next row goes the same way.
        QTest::newRow("top, design outside the table") << "TOPS" << "tex_tee_c001_white" << none << 0 << 7 << "tex_tee_varo_white";
        QTest::newRow("top, negative design") << "TOPS" << "tex_tee_c001_white" << none << 0 << -1 << "tex_tee_varo_white";
        QTest::newRow("top, black product") << "TOPS" << "tex_tee_c001_black" << none << 0 << 0 << "tex_tee_core_black";
        // The product's texture name is tested for lower-case "white" only, so this product counts
        // as black, while colourway names match in any case.
        QTest::newRow("top, WHITE in the name is case-sensitive") << "TOPS" << "tex_tee_WHITE" << none << 0 << 2 << "tex_tee_stencil_black";
        // With neither a colourway nor a texture to say white, black is the default.
        QTest::newRow("top, no texture at all") << "TOPS" << "-" << none << 0 << 3 << "tex_tee_woodcut_black";
        // An active colourway decides before the product's texture: index 1 is BLACK, so the white
        // product is not consulted.
        QTest::newRow("top, BLACK colourway beats a white product") << "TOPS" << "tex_tee_c001_white" << whiteBlack << 1 << 0 << "tex_tee_core_black";
        QTest::newRow("top, WHITE colourway") << "TOPS" << "tex_tee_c001_black" << whiteBlack << 0 << 3 << "tex_tee_woodcut_white";
        QTest::newRow("top, white in any case") << "TOPS" << "-" << offWhite << 0 << 0 << "tex_tee_core_white";
        // Index 5 leaves no active colourway, so the decision returns to the product's own
        // texture, which is white.
        QTest::newRow("top, colourway index outside the list") << "TOPS" << "tex_tee_c001_white" << whiteBlack << 5 << 0 << "tex_tee_core_white";
        // Hoodies: black whatever the colourway.
        QTest::newRow("hoodie design 0") << "HOODIES" << "tex_hoodie_x_black" << none << 0 << 0 << "tex_hoodie_core_black";
        QTest::newRow("hoodie design 1") << "HOODIES" << "-" << none << 0 << 1 << "tex_hoodie_brimlow_black";
        QTest::newRow("hoodie design 2") << "HOODIES" << "-" << none << 0 << 2 << "tex_hoodie_stencil_black";
        QTest::newRow("hoodie design 3") << "HOODIES" << "-" << none << 0 << 3 << "tex_hoodie_woodcut_black";
        // As with tops, an unknown design falls back to that of index 1, here brimlow.
        QTest::newRow("hoodie design outside the table") << "HOODIES" << "-" << none << 0 << 9 << "tex_hoodie_brimlow_black";
        // Colourway and product texture both say white, yet neither has an effect on a hoodie.
        QTest::newRow("hoodie, WHITE colourway stays black") << "HOODIES" << "tex_hoodie_x_white" << whiteBlack << 0 << 0 << "tex_hoodie_core_black";
        // Everything else: colourway texture, product texture, image name.
        QTest::newRow("trousers, colourway texture") << "BOTTOMS" << "tex_cargo_black" << cargo << 0 << 0 << "tex_cargo_olive";
        QTest::newRow("trousers, design has no effect") << "BOTTOMS" << "tex_cargo_black" << cargo << 0 << 2 << "tex_cargo_olive";
        QTest::newRow("trousers, colourway without texture") << "BOTTOMS" << "tex_cargo_black" << cargo << 1 << 0 << "tex_cargo_black";
        // SAND has no texture and neither has the product, so the third step applies: the image
        // name that fixture() made from "X".
        QTest::newRow("trousers, then the image name") << "BOTTOMS" << "-" << cargo << 1 << 0 << "img_X";
        QTest::newRow("trousers, no colourways") << "BOTTOMS" << "tex_cargo_black" << none << 3 << 1 << "tex_cargo_black";
        QTest::newRow("bag, nothing but the image") << "BAGS" << "-" << none << 0 << 0 << "img_X";
    }

    void resolved3DTexture()
    {
        QFETCH(QString, category);
        QFETCH(QString, texture);
        QFETCH(Variants, variants);
        QFETCH(int, variantIndex);
        QFETCH(int, designIndex);
        QFETCH(QString, expected);
        const Product product = fixture("X", category, "x", std::nullopt,
                                        texture == QLatin1String("-") ? std::nullopt : std::optional(texture), variants);
        QCOMPARE(StoreRules::resolved3DTexture(product, variantIndex, designIndex), expected);
    }

    void resolvedTextureOfTheCollection()
    {
        // Each lookup result is dereferenced at once, so these names must be spelled exactly as in
        // the collection.
        const Product varo = *ProductsData::productNamed("VARO SERIES BOXY GRAPHIC TEE");
        QCOMPARE(StoreRules::resolved3DTexture(varo, 0, 0), QStringLiteral("tex_tee_core_white"));
        QCOMPARE(StoreRules::resolved3DTexture(varo, 1, 1), QStringLiteral("tex_tee_varo_black"));
        const Product c001 = *ProductsData::productNamed("COLLECTION 001 GRAPHIC TEE");
        QCOMPARE(StoreRules::resolved3DTexture(c001, 0, 0), QStringLiteral("tex_tee_core_white"));
        const Product trainer = *ProductsData::productNamed("KESTVANE SCULPTED TRAINER");
        // The trainer is neither a top nor a hoodie, so design 2 is ignored and a ready-made
        // texture name comes back.
        QCOMPARE(StoreRules::resolved3DTexture(trainer, 0, 2), QStringLiteral("tex_trainer_c001_black"));
        QCOMPARE(StoreRules::detailSizes(), (QStringList{"S", "M", "L", "XL"}));
    }

    // ---- Featured card viewer -------------------------------------------------------------

    void featuredViewerIdentityAndTexture()
    {
        const Product plain = fixture("A", "BAGS", "x", std::nullopt, "tex_bag_black");
        const QString identity = featuredViewerIdentity(plain, 0);
        // Without a colourway the identity is built from the product's id. QUuid prints lower-case
        // digits, so they are upper-cased before the comparison, while the prefix stays
        // lower-case.
        QCOMPARE(identity, QStringLiteral("hero-3d-") + plain.id().toString(QUuid::WithoutBraces).toUpper());
        // Checks the written form independently of QUuid's own formatting: groups of 8, 4, 4, 4
        // and 12 upper-case digits, without braces.
        QVERIFY(QRegularExpression("^hero-3d-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(identity)
                    .hasMatch());
        QCOMPARE(featuredViewerTexture(plain, 0), QStringLiteral("tex_bag_black"));

        const Product empty = fixture("B", "BAGS", "x", std::nullopt, "tex_b", QList<ProductColorVariant>{});
        QVERIFY(featuredViewerIdentity(empty, 0).startsWith(QLatin1String("hero-3d-")));
        QCOMPARE(featuredViewerTexture(empty, 0), QStringLiteral("tex_b"));

        const Product two = fixture("C", "TOPS", "x", std::nullopt, "tex_c_white",
                                    QList<ProductColorVariant>{variant("WHITE", "tex_c_white2"), variant("NAVY")});
        // With an active colourway its bare name is the identity, so it changes along with the
        // swatch.
        QCOMPARE(featuredViewerIdentity(two, 0), QStringLiteral("WHITE"));
        // The category is TOPS, yet the colourway's own texture comes back: the featured card does
        // not go through the design table of resolved3DTexture().
        QCOMPARE(featuredViewerTexture(two, 0), QStringLiteral("tex_c_white2"));
        QCOMPARE(featuredViewerIdentity(two, 1), QStringLiteral("NAVY"));
        QCOMPARE(featuredViewerTexture(two, 1), QStringLiteral("tex_c_white")); // falls back to the product's
        QVERIFY(featuredViewerIdentity(two, 2).startsWith(QLatin1String("hero-3d-")));

        const Product bare = fixture("D", "BAGS");
        // The product does have the image name "img_D", but this rule stops at the product's
        // texture, unlike resolved3DTexture().
        QCOMPARE(featuredViewerTexture(bare, 0), QString()); // absent stays absent
    }
};

// The rules need no window, so the guiless main creates just a QCoreApplication and the tests run
// without a display.
QTEST_GUILESS_MAIN(StoreRulesTest)
#include "tst_store_rules.moc"
