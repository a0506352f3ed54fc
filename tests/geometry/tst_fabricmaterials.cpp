/*
 * Checks how createMaterial() fills in a fabric material from a texture name. A ResourceLocator
 * with a loose folder and an asset prefix decides where the image may come from, and the material
 * records the source, the path and the decoded image along with the normal map and shading values.
 * TextureImageCache is shared by the whole process, so it is reset between tests. The last two
 * cases look at the cache itself, once for sharing and once for files that change on disk.
 */
#include "GarmentEngine.h"
#include "ResourceLocator.h"

#include <QtTest>

using namespace Kestvane3DGeometryEngine;

// Lets the enum pass through addColumn() and QFETCH, which hold their values as metatypes.
Q_DECLARE_METATYPE(scene::DiffuseSource)

namespace {

const QString looseDir = QStringLiteral(FIXTURE_LOOSE_DIR);
// The ":/" prefix sends these paths to Qt's resource system, not to the disk.
const QString assetPrefix = QStringLiteral(":/fixture-assets");

ResourceLocator fixtures()
{
    return ResourceLocator(looseDir, assetPrefix);
}

// QVERIFY returns from the enclosing function when it fails, so this has to return void. The
// caller itself carries on after a failed write.
void writePng(const QString& path, int size, QColor colour)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

class FabricMaterialsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each test function and each data row, so none of them starts with images
        // decoded earlier or with the cache switched off.
        TextureImageCache::setEnabled(true);
        TextureImageCache::clear();
    }

    void diffuseLookupOrder_data()
    {
        QTest::addColumn<QString>("textureName");
        QTest::addColumn<scene::DiffuseSource>("source");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        QTest::newRow("loose file") << "tex_loose" << scene::DiffuseSource::File << looseDir + "/tex_loose.png" << 8;
        QTest::newRow("loose file before asset") << "tex_both" << scene::DiffuseSource::File
                                                 << looseDir + "/tex_both.png" << 4;
        QTest::newRow("asset") << "tex_asset" << scene::DiffuseSource::Asset << assetPrefix + "/tex_asset.png" << 6;
        // A file that is there but cannot be decoded ends like a missing one: plain colour, no
        // path.
        QTest::newRow("undecodable file, no asset") << "tex_broken" << scene::DiffuseSource::Colour << "" << 0;
        QTest::newRow("missing") << "tex_missing" << scene::DiffuseSource::Colour << "" << 0;
        QTest::newRow("empty name") << "" << scene::DiffuseSource::Colour << "" << 0;
        // Joined to a folder called loose, this would lead back to tex_loose.png, so the colour
        // result shows that a name with path parts is turned down.
        QTest::newRow("a path is not a name") << "../loose/tex_loose" << scene::DiffuseSource::Colour << "" << 0;
    }
    void diffuseLookupOrder()
    {
        QFETCH(QString, textureName);
        QFETCH(scene::DiffuseSource, source);
        QFETCH(QString, path);
        QFETCH(int, width);
        const auto material = createMaterial(fixtures(), textureName);
        QCOMPARE(material->diffuseSource, source);
        QCOMPARE(material->diffusePath, path);
        // A null image has width 0, which is why the colour rows expect 0.
        QCOMPARE(material->diffuseImage.width(), width);
        if (source == scene::DiffuseSource::Colour) {
            QVERIFY(material->diffuseImage.isNull());
            // The expected colour goes through the same rounding inside QColor as the material's
            // own, so an exact comparison works.
            QCOMPARE(material->diffuseColor, QColor::fromRgbF(0.12, 0.12, 0.12, 1));
        }
        // Whatever the diffuse outcome, the shared normal map is there.
        QCOMPARE(material->normalMapPath, looseDir + "/fabric_normal.png");
        QVERIFY(!material->normalMap.isNull());
        QCOMPARE(material->normalIntensity, 0.45);
    }

    void physicallyBasedAndDoubleSided()
    {
        const auto defaults = createMaterial(fixtures(), QStringLiteral("tex_loose"));
        QCOMPARE(defaults->lightingModel, scene::LightingModel::PhysicallyBased);
        QCOMPARE(defaults->roughness, 0.85);
        QCOMPARE(defaults->metalness, 0.0);
        QVERIFY(defaults->doubleSided);
        QVERIFY(defaults->writesToDepthBuffer && defaults->readsFromDepthBuffer);
        // Roughness comes before metalness in the call. The two values differ, so swapping them
        // would show.
        const auto given = createMaterial(fixtures(), QStringLiteral("tex_loose"), 0.3, 0.7);
        QCOMPARE(given->roughness, 0.3);
        QCOMPARE(given->metalness, 0.7);
        QVERIFY(given != defaults); // a new material every call
    }

    void noNormalMapWithoutItsFile()
    {
        // The asset folder has textures but no fabric_normal.png.
        const auto material = createMaterial(ResourceLocator(QFINDTESTDATA("fixtures/assets"), assetPrefix),
                                             QStringLiteral("tex_asset"));
        // A missing normal map leaves a null image and an empty path, and it does not stop the
        // diffuse texture from loading.
        QVERIFY(material->normalMap.isNull());
        QVERIFY(material->normalMapPath.isEmpty());
        // The assets folder is passed as the loose folder here, so the source is File and not
        // Asset.
        QCOMPARE(material->diffuseSource, scene::DiffuseSource::File);
    }

    void currentLocatorIsUsedByDefault()
    {
        // The overload without a locator uses the process-wide current one, which outlives this
        // test. The other tests pass their own locator and so do not depend on what is left here.
        ResourceLocator::setCurrent(fixtures());
        QCOMPARE(createMaterial(QStringLiteral("tex_asset"))->diffuseSource, scene::DiffuseSource::Asset);
        ResourceLocator::setCurrent(ResourceLocator(QString(), QString()));
        QCOMPARE(createMaterial(QStringLiteral("tex_asset"))->diffuseSource, scene::DiffuseSource::Colour);
    }

    void cacheGivesTheSameImages()
    {
        TextureImageCache::setEnabled(false);
        // Decoded with the cache off, this image is the reference for the pixel content.
        const QImage uncached = createMaterial(fixtures(), QStringLiteral("tex_loose"))->diffuseImage;
        TextureImageCache::setEnabled(true);
        const QImage first = createMaterial(fixtures(), QStringLiteral("tex_loose"))->diffuseImage;
        const QImage second = createMaterial(fixtures(), QStringLiteral("tex_loose"))->diffuseImage;
        // Equality of QImages is about their pixels, while equal cache keys mean that both refer
        // to the same data. The first check covers content, the second sharing.
        QCOMPARE(first, uncached);
        QCOMPARE(second.cacheKey(), first.cacheKey()); // decoded once, shared
    }

    void cacheNoticesAChangedFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // There is no asset prefix, so once the file is gone the name cannot be found anywhere
        // else.
        const ResourceLocator resources(dir.path(), QString());
        const QString path = dir.filePath(QStringLiteral("tex_changing.png"));
        writePng(path, 4, Qt::red);
        QCOMPARE(createMaterial(resources, QStringLiteral("tex_changing"))->diffuseImage.width(), 4);
        // The path stays the same while size and colour change, so a cache that looked at the path
        // alone would hand back the 4-pixel red image.
        writePng(path, 16, Qt::blue);
        const QImage after = createMaterial(resources, QStringLiteral("tex_changing"))->diffuseImage;
        QCOMPARE(after.width(), 16);
        QCOMPARE(after.pixelColor(0, 0), QColor(Qt::blue));
        // Removing the file has to count as a change too: the cached blue image must not stand in
        // for it.
        QFile::remove(path);
        QCOMPARE(createMaterial(resources, QStringLiteral("tex_changing"))->diffuseSource, scene::DiffuseSource::Colour);
    }
};

// A QCoreApplication is enough, because QImage works without a GUI application.
QTEST_GUILESS_MAIN(FabricMaterialsTest)
#include "tst_fabricmaterials.moc"
