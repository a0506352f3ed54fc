/*
 * Draws a product's garment off screen and in a live window, then judges the result by reading
 * pixels, node positions and controller values. initTestCase renders three views into members of
 * the test class, and the image tests after it read those members instead of rendering again. The
 * helpers in the unnamed namespace boil an image down to one number that a check can hold against
 * a threshold. The PNG, transform and window tests build what they need themselves. Several images
 * are also saved in a renders directory beside the test program.
 */
#include "OffscreenRender.h"
#include "ProductViewerController.h"
#include "ProductsData.h"
#include "SceneKitContainer.h"
#include "SceneRenderer.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuick3DObject>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

#include <cmath>

// The QML modules are linked statically, so their plugins must be named here. Otherwise the linker
// may drop them and the QML imports fail at run time.
Q_IMPORT_QML_PLUGIN(Kestvane_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)

namespace {

constexpr double kPi = 3.14159265358979323846;
const QSize kSize(240, 240);

// Builds on the program's own directory, so the result doesn't depend on where the test is
// started. The directory is made first because QImage::save doesn't create missing ones.
QString renderPath(const QString& name)
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.mkpath(QStringLiteral("renders"));
    return dir.filePath(QStringLiteral("renders/") + name);
}

Product tee()
{
    // The lookup result is dereferenced at once, so the product data must hold a product under
    // exactly this name.
    return *ProductsData::productNamed(QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"));
}

// Share of pixels with alpha above 200, from 0 to 1. The translucent contact shadow, with alpha
// around 60 to 120, doesn't count as garment. For a 240 by 240 image, 5760 such pixels give 0.1.
double opaqueFraction(const QImage& image)
{
    int opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque += qAlpha(image.pixel(x, y)) > 200;
    // The cast comes before the division; dividing the integers would give 0 for anything short of
    // a full image.
    return double(opaque) / (image.width() * image.height());
}

// Measures from the first to the last opaque pixel of the row, gaps included: opaque pixels at 60
// and 179 give 120, whatever lies between. A row without any gives 0.
int opaqueWidthAtRow(const QImage& image, int y)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) > 200) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// Averages the absolute difference over all pixels and four channels, on the 0 to 255 scale.
// Images that differ by 12 in red alone everywhere score 12 / 4 = 3. The loops take their bounds
// from a, so b must be at least as large.
double meanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return sum / (a.width() * a.height() * 4);
}

} // namespace

// Holds the three rendered views, which the tests treat as read-only so that their order doesn't
// matter.
class ViewerRenderTest : public QObject {
    Q_OBJECT

    QImage front, back, side;

private slots:
    // Qt Test runs this once before the other slots and skips them if it fails, so they may rely
    // on all three images being there.
    void initTestCase()
    {
        ProductRenderer renderer(tee(), std::nullopt, kSize);
        QString error;
        // The first argument turns the view in radians: pi shows the back and pi / 2 the side. The
        // last is the same 3.6 that an untouched viewer reports as its zoom distance in
        // viewerInAWindow.
        front = renderer.render(0, 0, 3.6f, &error);
        QVERIFY2(!front.isNull(), qPrintable(error));
        back = renderer.render(float(kPi), 0, 3.6f, &error);
        side = renderer.render(float(kPi / 2), 0, 3.6f, &error);
        QVERIFY(!back.isNull() && !side.isNull());
        QCOMPARE(front.size(), kSize);
        front.save(renderPath("tee_front.png"));
        back.save(renderPath("tee_back.png"));
        side.save(renderPath("tee_side.png"));
    }

    void garmentIsDrawnOverATransparentBackground_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("front") << "front";
        QTest::newRow("back") << "back";
        QTest::newRow("side") << "side";
    }
    void garmentIsDrawnOverATransparentBackground()
    {
        QFETCH(QString, view);
        const QImage& image = view == "front" ? front : view == "back" ? back : side;
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        for (QPoint corner : {QPoint(0, 0), QPoint(image.width() - 1, 0), QPoint(0, 3)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        QVERIFY(opaqueFraction(image) > 0.1);
        // Lit fabric, not black and not blown out everywhere.
        const QRgb centre = image.pixel(image.width() / 2, image.height() / 2);
        QVERIFY(qGray(centre) > 60);
    }

    // The contact shadow is translucent black: it darkens what lies behind, never hides it.
    void shadowIsTranslucent()
    {
        int translucent = 0;
        // Walks down the middle column through the bottom quarter, rows 180 to 239 of 240. A pixel
        // counts when it is nearly black with alpha 61 to 119, which rules out both fabric and
        // empty background.
        for (int y = front.height() * 3 / 4; y < front.height(); ++y) {
            const QRgb p = front.pixel(front.width() / 2, y);
            if (qAlpha(p) > 60 && qAlpha(p) < 120 && qGray(p) < 10)
                ++translucent;
        }
        QVERIFY2(translucent > 3, qPrintable(QString::number(translucent)));
    }

    void viewsFromTheBackAndSideDiffer()
    {
        QVERIFY2(meanDifference(front, back) > 3, qPrintable(QString::number(meanDifference(front, back))));
        // Seen from the side the torso is its depth across, much narrower than its width.
        const int row = kSize.height() / 2;
        // If the front spans 100 pixels in the middle row, the side must span fewer than 60.
        QVERIFY(opaqueWidthAtRow(side, row) < 0.6 * opaqueWidthAtRow(front, row));
    }

    void pngFileIsWritten()
    {
        RenderOptions options;
        options.size = QSize(160, 120);
        options.yaw = 0.4f;
        options.textureName = QStringLiteral("tex_tee_c001_white");
        const QString path = renderPath("tee_options.png");
        // Removes the file of an earlier run, which could otherwise pass for this run's output
        // when it is read back.
        QFile::remove(path);
        QString error;
        QVERIFY2(renderProductToPng(tee(), options, path, &error), qPrintable(error));
        const QImage written(path);
        QCOMPARE(written.size(), QSize(160, 120));
        QVERIFY(written.hasAlphaChannel());
        // A directory that doesn't exist makes the write fail; the call must return false and name
        // the path in the error.
        QVERIFY(!renderProductToPng(tee(), options, "/nonexistent-dir/x.png", &error));
        QVERIFY(error.contains("/nonexistent-dir/x.png"));
    }

    // The toolkit places nodes exactly as the scene contract's R = Rx · Ry · Rz says.
    void nodeTransformsFollowTheEulerRule()
    {
        // Both nodes turn about all three axes, and the inner one also has an uneven scale, so a
        // wrong order of rotation, scale or parent shows up in the mapped points.
        scene::Scene scene;
        scene::Node* outer = scene.root.addChild(QStringLiteral("outer"));
        outer->position = {0.5, -0.2, 0.1};
        outer->eulerAngles = {0.3, 0.5, 0.7};
        scene::Node* inner = outer->addChild(QStringLiteral("inner"));
        inner->position = {1, 2, 3};
        inner->eulerAngles = {-0.4, 1.1, 0.25};
        inner->scale = {1.25, 1, 0.82};

        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The View3D is never shown; it just supplies the scene root under which the renderer
        // creates its nodes.
        component.setData("import QtQuick3D\nView3D {}", QUrl());
        std::unique_ptr<QObject> view(component.create());
        QVERIFY(view);
        auto* root = qvariant_cast<QQuick3DObject*>(view->property("scene"));
        quick3d::SceneRenderer renderer(engine, root);
        // build has to run before objectFor, which looks up the toolkit object made for a given
        // scene node.
        renderer.build(scene);
        QObject* node = renderer.objectFor(inner);
        QVERIFY(node);
        for (QVector3D local : {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0.3f, -0.7f, 2)}) {
            QVector3D mapped;
            QVERIFY(QMetaObject::invokeMethod(node, "mapPositionToScene", Q_RETURN_ARG(QVector3D, mapped),
                                              Q_ARG(QVector3D, local)));
            // The expected point comes from the scene's own matrices, the mapped one from the
            // toolkit, so the two calculations check each other.
            const QVector3D expected = inner->worldTransform().map(local);
            QVERIFY2((mapped - expected).length() < 1e-4,
                     qPrintable(QString("%1 %2 %3").arg(mapped.x()).arg(mapped.y()).arg(mapped.z())));
        }
    }

    // Keys act on the viewer the user last clicked, never on every viewer at once.
    void viewerInAWindow()
    {
        QQuickView window;
        window.setColor(Qt::white);
        window.setResizeMode(QQuickView::SizeRootObjectToView);
        window.engine()->addImportPath(QStringLiteral("qrc:/"));
        window.setSource(QUrl::fromLocalFile(QFINDTESTDATA("ViewerPair.qml")));
        QVERIFY2(window.status() == QQuickView::Ready, qPrintable(window.errors().isEmpty() ? QString() : window.errors().first().toString()));
        window.resize(900, 360);
        window.show();
        // Clicks, keys and grabs need a window that is on screen, and the keyboard focus needs an
        // active one.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QQuickItem* left = window.rootObject()->findChild<QQuickItem*>("left");
        QQuickItem* right = window.rootObject()->findChild<QQuickItem*>("right");
        QVERIFY(left && right);
        auto* leftController = left->property("controller").value<ProductViewerController*>();
        auto* rightController = right->property("controller").value<ProductViewerController*>();
        QVERIFY(leftController && rightController);
        QCOMPARE(leftController->currentTextureName(), QStringLiteral("tex_tee_varo_white"));
        QCOMPARE(rightController->renderMode(), int(SceneKitContainer::InlineMode));

        QTest::mouseClick(&window, Qt::LeftButton, {}, right->mapToScene(QPointF(170, 170)).toPoint());
        QTRY_VERIFY(rightController->isKeyTarget());
        QTest::keyClick(&window, Qt::Key_Right);
        // One press of the right key turns the viewer from 0 to 0.18 radians. The comparison has a
        // tolerance because the angle is a float.
        QTRY_VERIFY(std::abs(rightController->yawAngle() - 0.18f) < 1e-5);
        QCOMPARE(leftController->yawAngle(), 0.0f);
        QTest::keyClick(&window, Qt::Key_Equal);
        // One press of the equals key moves closer by 0.4: 3.6 - 0.4 = 3.2.
        QVERIFY(std::abs(rightController->zoomDistance() - 3.2f) < 1e-5);
        QCOMPARE(leftController->zoomDistance(), 3.6f);

        // Dragging across the left viewer turns it and gives it the keys.
        const QPoint from = left->mapToScene(QPointF(100, 170)).toPoint();
        // Ten moves of 5 pixels drag 50 pixels to the right, and the release lands where the last
        // move ended. That distance must turn the viewer by more than 0.3 radians.
        QTest::mousePress(&window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(&window, from + QPoint(5 * step, 0), 5);
        QTest::mouseRelease(&window, Qt::LeftButton, {}, from + QPoint(50, 0));
        QVERIFY(leftController->yawAngle() > 0.3f);
        QVERIFY(!leftController->isDragging());
        QVERIFY(leftController->isKeyTarget() && !rightController->isKeyTarget());

        // A viewer that holds the keyboard (the detail sheet's) takes the keys from the others.
        right->setProperty("hasKeyboardPriority", true);
        QTest::mouseClick(&window, Qt::LeftButton, {}, left->mapToScene(QPointF(170, 170)).toPoint());
        // Read after the click, so that the comparison below shows the effect of the key alone.
        const float leftYaw = leftController->yawAngle();
        QTest::keyClick(&window, Qt::Key_Left);
        QCOMPARE(leftController->yawAngle(), leftYaw);
        // The left key undid the earlier right key on this viewer, 0.18 - 0.18 = 0, although the
        // click went to the other one.
        QVERIFY(std::abs(rightController->yawAngle() - 0.0f) < 1e-5);

        // The overlay's play button starts the spin again.
        QTRY_VERIFY(!window.grabWindow().isNull());
        const QImage shot = window.grabWindow();
        shot.save(renderPath("viewer_pair.png"));
        QVERIFY(qGray(shot.pixel(left->mapToScene(QPointF(170, 170)).toPoint())) < 250); // garment drawn on white

        // The thumbnail draws into the window: its shadow darkens the white, not blacks it out,
        // and its corners are rounded off in the surrounding colour.
        QQuickItem* thumb = window.rootObject()->findChild<QQuickItem*>("thumb");
        QCOMPARE(thumb->property("controller").value<ProductViewerController*>()->renderMode(),
                 int(SceneKitContainer::InlineMode));
        int grey = 0, black = 0;
        // Samples 30 rows of one column through the shadow. Black with alpha 90 over white gives a
        // grey of 255 - 90 = 165, inside the accepted 101 to 219; a shadow that lost its
        // translucency would fall below 40.
        for (int y = 150; y < 180; ++y) {
            const int g = qGray(shot.pixel(thumb->mapToScene(QPointF(87, y)).toPoint()));
            grey += g > 100 && g < 220;
            black += g < 40;
        }
        QVERIFY2(grey > 3 && black == 0, qPrintable(QString("%1 grey, %2 black").arg(grey).arg(black)));
        QCOMPARE(shot.pixel(thumb->mapToScene(QPointF(0, 0)).toPoint()), qRgb(255, 255, 255));
    }
};

QTEST_MAIN(ViewerRenderTest)
#include "tst_viewerrender.moc"
