#include "ResourceLocator.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Kestvane_MediaPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)

// The media components in a real window: what they draw, grabbed from the screen.
class TestMediaViews : public QObject {
    Q_OBJECT

private:
    static QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }
    // Fixture colours went through a YUV round trip; a few steps off is the same colour.
    static bool near(QColor actual, QColor expected)
    {
        return std::abs(actual.red() - expected.red()) < 8 && std::abs(actual.green() - expected.green()) < 8 &&
               std::abs(actual.blue() - expected.blue()) < 8;
    }

    static std::unique_ptr<QQuickView> show(const QString& file)
    {
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->setSource(QUrl::fromLocalFile(QStringLiteral(KESTVANE_MEDIA_TEST_QML "/") + file));
        if (view->status() != QQuickView::Ready)
            return nullptr;
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
        return view;
    }

private slots:
    void initTestCase()
    {
        ResourceLocator::setCurrent(
            ResourceLocator(QStringLiteral(KESTVANE_MEDIA_FIXTURES "/loose"), QStringLiteral(":/media-test-assets")));
    }

    void namedImagesDrawTheirSourceOrTheIcon()
    {
        auto view = show(QStringLiteral("ImageViews.qml"));
        QVERIFY(view);
        QQuickItem* root = view->rootObject();
        QCOMPARE(root->property("assetExists").toBool(), true);
        QCOMPARE(root->property("brokenExists").toBool(), true);
        QCOMPARE(root->property("jpegExists").toBool(), false);
        QCOMPARE(root->findChild<QQuickItem*>(QStringLiteral("asset"))->property("showsImage").toBool(), true);
        QCOMPARE(root->findChild<QQuickItem*>(QStringLiteral("broken"))->property("showsImage").toBool(), false);

        QTRY_VERIFY(!view->grabWindow().isNull());
        const QImage shot = view->grabWindow();
        // Asset (20x40, lime) fitted into 100x100: a 50x100 band in the middle, white beside it.
        QVERIFY(near(pixel(shot, 50, 50), Qt::green));
        QVERIFY(near(pixel(shot, 10, 50), Qt::white));
        // Loose file (40x20, red) filling 100x100: red to the edges.
        QVERIFY(near(pixel(shot, 102, 2), Qt::red));
        QVERIFY(near(pixel(shot, 198, 98), Qt::red));
        // The undecodable file draws the icon in the caller's colour, never a blank.
        int dark = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 200; x < 300; ++x)
                dark += pixel(shot, x, y).lightness() < 128;
        QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
    }

    void turntableTurnsPausesAndDrawsNothingWhilePaused()
    {
        auto view = show(QStringLiteral("Turntable.qml"));
        QVERIFY(view);
        QObject* turntable = view->rootObject()->findChild<QObject*>(QStringLiteral("turntable"));
        QVERIFY(turntable);
        int frames = 0;
        connect(view.get(), &QQuickWindow::frameSwapped, this, [&] { ++frames; });

        QTRY_VERIFY(turntable->property("rotationDegrees").toDouble() > 10);
        QTRY_VERIFY(frames > 3);

        // A tap anywhere, not only on the badge, pauses; then no frames are drawn at all.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(60, 60));
        QVERIFY(turntable->property("isPaused").toBool());
        QTest::qWait(300); // the frame that draws the new badge
        const double pausedAt = turntable->property("rotationDegrees").toDouble();
        frames = 0;
        QTest::qWait(500);
        QCOMPARE(frames, 0);
        QCOMPARE(turntable->property("rotationDegrees").toDouble(), pausedAt);

        // A drag of 50 points to the right adds 45 degrees, whatever the time.
        QTest::mousePress(view.get(), Qt::LeftButton, {}, QPoint(60, 60));
        QTest::mouseMove(view.get(), QPoint(80, 61));
        QTest::mouseMove(view.get(), QPoint(110, 62));
        QVERIFY(turntable->property("isDragging").toBool());
        QTest::mouseRelease(view.get(), Qt::LeftButton, {}, QPoint(110, 62));
        QVERIFY(qAbs(turntable->property("rotationDegrees").toDouble() - pausedAt - 45) < 1e-6);
        QVERIFY(turntable->property("isPaused").toBool());

        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(200, 200));
        QVERIFY(!turntable->property("isPaused").toBool());
        QTRY_VERIFY(turntable->property("rotationDegrees").toDouble() > pausedAt + 50);
    }

    void videoShowsInItsBoundsAndKeepsLooping()
    {
        auto view = show(QStringLiteral("Video.qml"));
        QVERIFY(view);
        QObject* video = view->rootObject()->findChild<QObject*>(QStringLiteral("video"));
        QVERIFY(video);
        QTRY_VERIFY(video->property("isPlaying").toBool());

        // The 96x64 picture (blue, a white square moving across) fitted into 150x200: a 150x100
        // band in the middle, white elsewhere.
        const auto pictureIn = [&](const QImage& shot, QRect area) {
            int coloured = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    coloured += !near(pixel(shot, x, y), Qt::white);
            return coloured;
        };
        QTRY_VERIFY(pictureIn(view->grabWindow(), QRect(0, 60, 150, 80)) > 150 * 80 / 2);
        const QImage first = view->grabWindow();
        QCOMPARE(pictureIn(first, QRect(0, 0, 150, 45)), 0);
        QCOMPARE(pictureIn(first, QRect(150, 0, 150, 200)), 0);

        // Resizing the item resizes the picture at once.
        view->rootObject()->setProperty("videoWidth", 300);
        QTRY_VERIFY(pictureIn(view->grabWindow(), QRect(200, 60, 90, 80)) > 90 * 80 / 2);

        // Past the end of the 1 s file twice, it is still playing and the picture still moves.
        QTest::qWait(2600);
        QVERIFY(video->property("isPlaying").toBool());
        const QImage late = view->grabWindow();
        QVERIFY(pictureIn(late, QRect(0, 60, 300, 80)) > 300 * 80 / 2);
        QTRY_VERIFY(view->grabWindow() != late);
    }

    void videoStartsOnceItsWindowHasDrawn()
    {
        // Starting the pipeline before the output is set up can leave it stuck on its first frame.
        QQuickView view;
        view.engine()->addImportPath(QStringLiteral("qrc:/"));
        view.setSource(QUrl::fromLocalFile(QStringLiteral(KESTVANE_MEDIA_TEST_QML "/Video.qml")));
        QObject* video = view.rootObject()->findChild<QObject*>(QStringLiteral("video"));
        QVERIFY(video);
        QTest::qWait(200);
        QCOMPARE(video->property("currentResourceName").toString(), QString());
        view.show();
        QTRY_COMPARE(video->property("currentResourceName").toString(), QStringLiteral("spin_blue"));
        QTRY_VERIFY(video->property("isPlaying").toBool());

        // A new name with no file keeps the video; a new name with a file switches to it.
        view.rootObject()->setProperty("resourceName", QStringLiteral("nowhere"));
        QCOMPARE(video->property("currentResourceName").toString(), QStringLiteral("spin_blue"));
        QVERIFY(video->property("isPlaying").toBool());
        view.rootObject()->setProperty("resourceName", QStringLiteral("spin_with_audio"));
        QCOMPARE(video->property("currentResourceName").toString(), QStringLiteral("spin_with_audio"));
        QTRY_VERIFY(video->property("isPlaying").toBool());
    }
};

QTEST_MAIN(TestMediaViews)
#include "tst_media_views.moc"
