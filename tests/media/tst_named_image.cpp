/*
 * Checks how a picture name becomes a source address, a size and a rectangle inside a view. The
 * lookup rows put the same name to PlatformCompat::imageExists and to NamedImageResolver over the
 * same fixture folders, because the two may differ: a file can exist and still not be drawable.
 * The placement arithmetic is tested on bare numbers first, then through the resolver as its name,
 * view size and mode change. Most tests hand the resolver a locator of their own; one goes through
 * the process-wide current locator and puts the old one back afterwards.
 */
#include "NamedImage.h"
#include "PlatformCompat.h"
#include "ResourceLocator.h"

#include <QSignalSpy>
#include <QTest>

// Fixture folders: loose/ is the resource folder, assets/ is compiled in under :/media-test-assets.
class TestNamedImage : public QObject {
    Q_OBJECT

private:
    // Resolvers receive this by address, so it must outlive them; as a member it lasts through all
    // the tests.
    ResourceLocator fixtures{QStringLiteral(KESTVANE_MEDIA_FIXTURES "/loose"), QStringLiteral(":/media-test-assets")};

private slots:
    void lookup_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("showsImage");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QSize>("pictureSize");

        // The asset pictures are 20x40 and the loose one is 40x20, so the size shows which kind of
        // file was really read, independently of the address.
        QTest::newRow("asset") << "asset_only" << true << true << "qrc:/media-test-assets/asset_only.png"
                               << QSize(20, 40);
        QTest::newRow("asset wins over loose file")
            << "in_both" << true << true << "qrc:/media-test-assets/in_both.png" << QSize(20, 40);
        QTest::newRow("loose png") << "loose_only" << true << true
                                   << QUrl::fromLocalFile(KESTVANE_MEDIA_FIXTURES "/loose/loose_only.png").toString()
                                   << QSize(40, 20);
        QTest::newRow("jpeg only") << "jpeg_only" << false << false << "" << QSize();
        // Existence and drawability part here: the file is found, so exists is true, but it can't
        // be decoded, so the resolver reports no source and no size.
        QTest::newRow("not an image") << "broken" << true << false << "" << QSize();
        QTest::newRow("truncated png") << "truncated" << true << false << "" << QSize();
        QTest::newRow("missing") << "nowhere" << false << false << "" << QSize();
        QTest::newRow("empty name") << "" << false << false << "" << QSize();
        // Names are given without their extension. The file loose_only.png is there, yet asking
        // for it by its full file name finds nothing.
        QTest::newRow("name with extension") << "loose_only.png" << false << false << "" << QSize();
        // This path leads back to the loose folder, where loose_only.png does exist, so the miss
        // comes from the form of the name and not from an absent file.
        QTest::newRow("path outside the folder") << "../loose/loose_only" << false << false << "" << QSize();
    }

    void lookup()
    {
        QFETCH(QString, name);
        QFETCH(bool, exists);
        QFETCH(bool, showsImage);
        QFETCH(QString, source);
        QFETCH(QSize, pictureSize);

        QCOMPARE(PlatformCompat::imageExists(name, fixtures), exists);

        NamedImageResolver resolver;
        resolver.setLocator(&fixtures);
        resolver.setImageName(name);
        QCOMPARE(resolver.showsImage(), showsImage);
        QCOMPARE(resolver.source().toString(), source);
        QCOMPARE(resolver.pictureSize(), pictureSize);
    }

    void currentLocatorIsUsedByDefault()
    {
        const ResourceLocator previous = ResourceLocator::current();
        ResourceLocator::setCurrent(fixtures);
        QVERIFY(PlatformCompat::imageExists(QStringLiteral("loose_only")));
        NamedImageResolver resolver;
        resolver.setImageName(QStringLiteral("asset_only"));
        QVERIFY(resolver.showsImage());
        ResourceLocator::setCurrent(previous);
        // With the earlier locator back, the same name is no longer found, which shows that the
        // hit above came from the fixtures.
        QVERIFY(!PlatformCompat::imageExists(QStringLiteral("loose_only")));
    }

    void placement_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QSizeF>("bounds");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QRectF>("expected");

        // Fit uses the smaller of the two ratios: 100/40 = 2.5 against 100/20 = 5 gives 100x50,
        // and the 50 left over in height is split into 25 above and 25 below.
        QTest::newRow("wide picture, fit") << QSizeF(40, 20) << QSizeF(100, 100) << int(ContentMode::Fit)
                                           << QRectF(0, 25, 100, 50);
        // Fill uses the larger ratio, 5, giving 200x100; the 100 of excess width hangs over
        // equally, hence x = -50.
        QTest::newRow("wide picture, fill") << QSizeF(40, 20) << QSizeF(100, 100) << int(ContentMode::Fill)
                                            << QRectF(-50, 0, 200, 100);
        QTest::newRow("tall picture, fit") << QSizeF(20, 40) << QSizeF(100, 60) << int(ContentMode::Fit)
                                           << QRectF(35, 0, 30, 60);
        // The ratios are 100/20 = 5 and 60/40 = 1.5. Fill takes 5 for 100x200, and y is (60 - 200)
        // / 2 = -70.
        QTest::newRow("tall picture, fill") << QSizeF(20, 40) << QSizeF(100, 60) << int(ContentMode::Fill)
                                            << QRectF(0, -70, 100, 200);
        QTest::newRow("small picture grows to fit") << QSizeF(4, 2) << QSizeF(400, 100) << int(ContentMode::Fit)
                                                    << QRectF(100, 0, 200, 100);
        QTest::newRow("same shape") << QSizeF(40, 20) << QSizeF(80, 40) << int(ContentMode::Fill)
                                    << QRectF(0, 0, 80, 40);
        // Bounds without width give an empty rectangle, which also makes placement() skip its
        // centre and containment checks.
        QTest::newRow("no space") << QSizeF(40, 20) << QSizeF(0, 40) << int(ContentMode::Fit) << QRectF();
    }

    void placement()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QSizeF, bounds);
        QFETCH(int, mode);
        QFETCH(QRectF, expected);

        const QRectF placed = placePicture(picture, bounds, ContentMode::Mode(mode));
        QCOMPARE(placed, expected);
        // Rules that hold whatever the numbers: the picture shares its centre with the bounds, Fit
        // stays inside them and Fill covers them. QRectF::contains accepts touching edges, which
        // these results have.
        if (!placed.isEmpty()) {
            const QRectF offered(QPointF(0, 0), bounds);
            QCOMPARE(placed.center(), offered.center());
            if (mode == ContentMode::Fit)
                QVERIFY(offered.contains(placed));
            else
                QVERIFY(placed.contains(offered));
        }
    }

    void resolverFollowsSizeModeAndName()
    {
        NamedImageResolver resolver;
        resolver.setLocator(&fixtures);
        // Attached before the name is set, so the count of 3 below covers the name, the view size
        // and the mode, one signal for each.
        QSignalSpy placementChanged(&resolver, &NamedImageResolver::placementChanged);
        resolver.setImageName(QStringLiteral("loose_only"));
        resolver.setViewSize(QSizeF(100, 100));
        QCOMPARE(resolver.imageRect(), QRectF(0, 25, 100, 50));
        resolver.setContentMode(ContentMode::Fill);
        QCOMPARE(resolver.imageRect(), QRectF(-50, 0, 200, 100));
        QCOMPARE(placementChanged.count(), 3);

        // The icon takes the shorter side to fit and the longer side to fill.
        resolver.setImageName(QStringLiteral("jpeg_only"));
        // The mode is still Fill from above, so a 30x50 view gives an icon of 50; switching to Fit
        // brings it down to 30.
        resolver.setViewSize(QSizeF(30, 50));
        QVERIFY(!resolver.showsImage());
        QCOMPARE(resolver.imageRect(), QRectF());
        QCOMPARE(resolver.iconSize(), 50.0);
        resolver.setContentMode(ContentMode::Fit);
        QCOMPARE(resolver.iconSize(), 30.0);
    }

    void refreshSeesAFileThatAppears()
    {
        QTemporaryDir folder;
        ResourceLocator locator(folder.path());
        NamedImageResolver resolver;
        resolver.setLocator(&locator);
        resolver.setImageName(QStringLiteral("late"));
        QVERIFY(!resolver.showsImage());
        QVERIFY(QFile::copy(QStringLiteral(KESTVANE_MEDIA_FIXTURES "/loose/loose_only.png"),
                            folder.filePath(QStringLiteral("late.png"))));
        // The direct lookup sees the new file without any reset; the resolver, which has already
        // answered for this name, is told to look again through refresh().
        QVERIFY(PlatformCompat::imageExists(QStringLiteral("late"), locator));
        resolver.refresh();
        QVERIFY(resolver.showsImage());
    }
};

QTEST_GUILESS_MAIN(TestNamedImage)
#include "tst_named_image.moc"
