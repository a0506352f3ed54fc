// Every texture the app can hand to the garment engine comes from a real file: the
// products' own textures and every design and colourway combination of the detail sheet.
#include "GarmentEngine.h"
#include "ProductsData.h"
#include "ResourceLocator.h"
#include "StoreRules.h"

#include <QtTest>

namespace {

ResourceLocator sourceTree()
{
    // Only the loose folder: a texture must never depend on a compiled-in stand-in.
    return ResourceLocator(QStringLiteral(KESTVANE_SOURCE_RESOURCES_DIR) + QStringLiteral("/files"), QString());
}

} // namespace

class ResourceEngineTest : public QObject {
    Q_OBJECT

private slots:
    void everyCombinationFindsItsTexture_data();
    void everyCombinationFindsItsTexture();
};

void ResourceEngineTest::everyCombinationFindsItsTexture_data()
{
    QTest::addColumn<QString>("texture");
    QSet<QString> seen;
    auto add = [&](const QString& texture, const QString& how) {
        if (!seen.contains(texture)) {
            seen.insert(texture);
            QTest::newRow(qPrintable(texture + " (" + how + ")")) << texture;
        }
    };
    for (const Product& product : ProductsData::sampleProducts()) {
        add(Kestvane3DGeometryEngine::sceneTextureName(std::nullopt, product), product.name() + ", own");
        const int variants = int(product.colorVariants.value_or(QList<ProductColorVariant>{}).size());
        const int designs = int(StoreRules::designVariants(product).size());
        // One past each end too: an index outside the lists must still land on a texture.
        for (int variant = -1; variant <= variants; ++variant) {
            for (int design = -1; design <= designs; ++design)
                add(StoreRules::resolved3DTexture(product, variant, design),
                    QString("%1, colourway %2, design %3").arg(product.name()).arg(variant).arg(design));
        }
    }
}

void ResourceEngineTest::everyCombinationFindsItsTexture()
{
    QFETCH(QString, texture);
    const auto material = Kestvane3DGeometryEngine::createMaterial(sourceTree(), texture);
    QVERIFY(material);
    QCOMPARE(material->diffuseSource, scene::DiffuseSource::File);
    QVERIFY(!material->diffuseImage.isNull());
    QVERIFY(!material->normalMap.isNull());
}

QTEST_MAIN(ResourceEngineTest)
#include "tst_resource_engine.moc"
