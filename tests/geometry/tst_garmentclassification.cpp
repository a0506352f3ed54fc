/*
 * Checks how a product's name and category pick its garment type, and how the texture name for a
 * scene is chosen. The type rules are tried in a fixed order and the first match wins, so many
 * rows use a product that fits two rules and state which one comes first. Types are compared
 * through garmentTypeName(), so a failure prints names and not numbers. The sample catalogue then
 * goes through the same function, product by product.
 */
#include "GarmentEngine.h"
#include "ProductsData.h"

#include <QtTest>

using namespace Kestvane3DGeometryEngine;

Q_DECLARE_METATYPE(GarmentType)

namespace {

// Classification rows vary only the name and the category; the other arguments are fill-ins. The
// image name matters too, because textureChoice() expects it as the last resort.
Product product(const QString& name, const QString& category, Product::Options options = {})
{
    return Product(name, 10, category, QStringLiteral("image_name"), QStringLiteral("tshirt.fill"), QString(),
                   std::move(options));
}

} // namespace

class GarmentClassificationTest : public QObject {
    Q_OBJECT

private slots:
    void fifteenCasesInOrder()
    {
        // The position in this list is the enum's ordinal, so inserting or moving an enumerator
        // fails here even when each name is still right.
        const QStringList expected{"tshirt", "hoodie",    "bomber",   "jacket", "cargo", "sweatpant", "shorts", "footwear",
                                   "slides", "crossbody", "cap",      "skullcap", "socks", "belt",    "boxer"};
        for (int ordinal = 0; ordinal < expected.size(); ++ordinal)
            QCOMPARE(garmentTypeName(GarmentType(ordinal)), expected[ordinal]);
    }

    void rules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<GarmentType>("expected");
        QTest::newRow("hoodie before jacket") << "Oversized Hoodie Jacket" << "OUTERWEAR" << GarmentType::hoodie;
        QTest::newRow("bomber before jacket") << "Bomber Jacket" << "OUTERWEAR" << GarmentType::bomber;
        QTest::newRow("jacket") << "Rain Jacket" << "OUTERWEAR" << GarmentType::jacket;
        QTest::newRow("tee in lower case") << "vintage tee" << "" << GarmentType::tshirt;
        // "Steel" contains "tee", and that rule comes before both the runner rule and the footwear
        // category.
        QTest::newRow("tee inside a word beats runner") << "Steel Runner" << "FOOTWEAR" << GarmentType::tshirt;
        QTest::newRow("tops in any case beats cargo") << "Cargo Crop" << "Tops" << GarmentType::tshirt;
        // The trailing blank makes "TOPS " differ from "TOPS", so the category rule does not apply
        // and "Cargo" in the name decides.
        QTest::newRow("category is a whole-string test") << "Cargo Vest" << "TOPS " << GarmentType::cargo;
        QTest::newRow("sweatpant") << "Fleece Sweatpants" << "BOTTOMS" << GarmentType::sweatpant;
        QTest::newRow("shorts") << "Board Shorts" << "BOTTOMS" << GarmentType::shorts;
        QTest::newRow("slides before the footwear category") << "Pool Slides" << "Footwear" << GarmentType::slides;
        QTest::newRow("footwear category") << "Court Classic" << "footwear" << GarmentType::footwear;
        // The word in the name is enough for footwear, even when the category says something else.
        QTest::newRow("trainer") << "Trail Trainer" << "ACCESSORIES" << GarmentType::footwear;
        QTest::newRow("runner") << "Road Runner" << "" << GarmentType::footwear;
        // "Capsule" contains "cap", but the bags category is looked at earlier. The next row
        // changes the category, and then cap wins.
        QTest::newRow("bags category beats cap") << "Capsule Tote" << "bags" << GarmentType::crossbody;
        QTest::newRow("cap without a bag") << "Capsule Tote" << "ACCESSORIES" << GarmentType::cap;
        QTest::newRow("bag beats belt") << "Belt Bag" << "ACCESSORIES" << GarmentType::crossbody;
        // Upper-casing turns ß into SS, so "Croßbody" becomes "CROSSBODY" and matches. Comparing
        // in lower case would miss it.
        QTest::newRow("ß becomes SS") << "Croßbody Pouch" << "ACCESSORIES" << GarmentType::crossbody;
        // "Skullcap" contains "cap", so the longer word has to be tried first.
        QTest::newRow("skullcap before cap") << "Knit Skullcap" << "ACCESSORIES" << GarmentType::skullcap;
        QTest::newRow("socks") << "Crew Socks" << "ACCESSORIES" << GarmentType::socks;
        QTest::newRow("belt") << "Webbing Belt" << "ACCESSORIES" << GarmentType::belt;
        QTest::newRow("boxer") << "Boxer Brief" << "ACCESSORIES" << GarmentType::boxer;
        // tshirt is the fallback as well as the result of its own rules, so a tshirt result does
        // not prove that a rule matched.
        QTest::newRow("nothing matches") << "" << "MISC" << GarmentType::tshirt;
    }
    void rules()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(GarmentType, expected);
        QCOMPARE(garmentTypeName(garmentType(product(name, category))), garmentTypeName(expected));
    }

    void collection()
    {
        // One entry per catalogue product, in catalogue order. Adding or moving a product means
        // changing this list at the same place.
        const QStringList expected{"tshirt",   "tshirt",   "hoodie",    "hoodie",    "bomber",   "jacket", "cargo",
                                   "sweatpant", "shorts",  "footwear",  "footwear",  "slides",   "crossbody",
                                   "crossbody", "skullcap", "cap",      "socks",     "belt",     "boxer"};
        const QList<Product>& products = ProductsData::sampleProducts();
        // The sizes are compared first, because the loop would otherwise read past the end of
        // expected if the catalogue were longer.
        QCOMPARE(products.size(), expected.size());
        for (int i = 0; i < products.size(); ++i)
            QCOMPARE(garmentTypeName(garmentType(products[i])), expected[i]);
    }

    void textureChoice_data()
    {
        QTest::addColumn<std::optional<QString>>("requested");
        QTest::addColumn<std::optional<QString>>("texture3DName");
        QTest::addColumn<QString>("expected");
        // The rows need to tell "no value" apart from "a value that is an empty string", which is
        // why the columns are optionals.
        const std::optional<QString> none;
        QTest::newRow("requested wins") << std::optional<QString>("tex_other") << std::optional<QString>("tex_own")
                                        << "tex_other";
        // The optional has a value, so it is taken although the string is empty, and the product's
        // own texture is not considered.
        QTest::newRow("empty request still counts") << std::optional<QString>("") << std::optional<QString>("tex_own")
                                                    << "";
        QTest::newRow("product's own texture") << none << std::optional<QString>("tex_own") << "tex_own";
        // With both optionals empty, the image name that product() fills in is used.
        QTest::newRow("image name last") << none << none << "image_name";
    }
    void textureChoice()
    {
        QFETCH(std::optional<QString>, requested);
        QFETCH(std::optional<QString>, texture3DName);
        QFETCH(QString, expected);
        Product::Options options;
        options.texture3DName = texture3DName;
        QCOMPARE(sceneTextureName(requested, product("Tee", "TOPS", options)), expected);
    }
};

QTEST_GUILESS_MAIN(GarmentClassificationTest)
#include "tst_garmentclassification.moc"
