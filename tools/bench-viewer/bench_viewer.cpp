// Measures the 3D viewer under the current display (Xvfb with software OpenGL on CI
// machines): frames per second and CPU time per frame for one interactive viewer and
// for nineteen auto-spinning catalog thumbnails, and the time from creating a viewer
// to its first drawn frame.
//
//   kestvane-bench-viewer [--mode auto|offscreen|inline|underlay] [--no-msaa]
//                         [--window-samples N] [--thumb-scale F] [--seconds S]
//                         [--scenario all|interactive|featured|thumbnails|first-frame|render|empty]
//                         [--continuous]
//
// --mode auto lets each viewer choose (the detail sheet's viewer offscreen with 4x
// multisampling, cards and thumbnails inline); the other modes force one render mode on
// every viewer.
//
// --continuous redraws as fast as the machine can (capacity); without it the window
// redraws when the spin moves the garments, as the app does (at most the 60 Hz spin).

#include "GarmentEngine.h"
#include "OffscreenRender.h"
#include "ProductViewerController.h"
#include "ProductsData.h"
#include "SceneKitContainer.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSurfaceFormat>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Kestvane_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// The screens the benchmark shows: a detail-sized viewer, or the catalog's nineteen
// thumbnails in rounded, clipped cards on the paper colour.
const char* kScreens = R"(
import QtQuick
import Kestvane.Model
import Kestvane.Viewer
Rectangle {
    id: screen
    property string scenario
    property real thumbScale: 1
    color: "white"
    Interactive3DProductView {
        visible: screen.scenario === "interactive"
        x: 10; y: 10; width: 420; height: 520
        product: ProductsData.sampleProducts[0]
        hasKeyboardPriority: true // the detail sheet's viewer
        Component.onCompleted: if (screen.scenario !== "interactive") destroy()
    }
    Column {
        visible: screen.scenario === "featured"
        x: 10; y: 10
        spacing: 12
        Repeater {
            model: screen.scenario === "featured" ? 2 : 0
            Row {
                required property int index
                spacing: 12
                Repeater {
                    model: 3
                    Rectangle {
                        required property int index
                        width: 300; height: 360
                        radius: 18
                        color: "#1a1a1a"
                        clip: true
                        Interactive3DProductView {
                            anchors.fill: parent
                            cornerRadius: 18
                            cornerMaskColor: screen.color
                            product: ProductsData.sampleProducts[parent.parent.index * 3 + parent.index]
                        }
                    }
                }
            }
        }
    }
    Grid {
        visible: screen.scenario === "thumbnails"
        x: 10; y: 10
        columns: 5
        spacing: 12
        Repeater {
            model: screen.scenario === "thumbnails" ? ProductsData.sampleProducts : []
            Rectangle {
                required property var modelData
                width: 175 * screen.thumbScale; height: 180 * screen.thumbScale
                radius: 14
                color: "#f5f5f5"
                clip: true
                Interactive3DProductView {
                    anchors.fill: parent
                    cornerRadius: 14
                    cornerMaskColor: screen.color
                    product: modelData
                    allowZoom: false
                    showControls: false
                    autoRotate: true
                    isInteractive: false
                }
            }
        }
    }
}
)";

struct FrameCounter {
    std::atomic<int> frames{0};
};

struct Measurement {
    double fps = 0;
    double cpuMsPerFrame = 0;
    double cores = 0;
};

Measurement measure(QQuickWindow& window, FrameCounter& counter, double seconds)
{
    QElapsedTimer wall;
    // Warm up: shaders, textures, the first frames.
    QEventLoop loop;
    QTimer::singleShot(1500, &loop, &QEventLoop::quit);
    loop.exec();
    const int frames0 = counter.frames;
    const double cpu0 = cpuSeconds();
    wall.start();
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const int frames = counter.frames - frames0;
    const double cpu = cpuSeconds() - cpu0;
    Measurement m;
    m.fps = frames / elapsed;
    m.cpuMsPerFrame = frames > 0 ? cpu * 1000 / frames : 0;
    m.cores = cpu / elapsed;
    Q_UNUSED(window);
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    // Window-level options must be set before the application exists.
    int windowSamples = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--window-samples")
            windowSamples = QByteArray(argv[i + 1]).toInt();
    }
    if (windowSamples > 0) {
        QSurfaceFormat format = QSurfaceFormat::defaultFormat();
        format.setSamples(windowSamples);
        QSurfaceFormat::setDefaultFormat(format);
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"mode", "View3D render mode: auto, offscreen, inline or underlay.", "mode", "auto"});
    parser.addOption({"no-msaa", "No multisampling in offscreen views."});
    parser.addOption({"thumb-scale", "Thumbnail size factor (to separate per-view from per-pixel cost).", "f", "1"});
    parser.addOption({"window-samples", "Multisampling of the whole window.", "n", "0"});
    parser.addOption({"seconds", "Measuring time per scenario.", "s", "5"});
    parser.addOption({"scenario", "all, interactive, featured, thumbnails, first-frame, render or empty.", "name", "all"});
    parser.addOption({"continuous", "Redraw continuously to measure capacity."});
    parser.addOption({"screenshots", "Saves each screen as <dir>/<scenario>.png.", "dir"});
    parser.process(app);

    const QString mode = parser.value("mode");
    const int renderMode = mode == "inline"      ? SceneKitContainer::InlineMode
                           : mode == "underlay"  ? SceneKitContainer::UnderlayMode
                           : mode == "offscreen" ? SceneKitContainer::OffscreenMode
                                                 : -1;
    SceneKitContainer::overrideRenderMode(renderMode);
    SceneKitContainer::setMultisampling(!parser.isSet("no-msaa"));
    const double thumbScale = parser.value("thumb-scale").toDouble();
    const double seconds = parser.value("seconds").toDouble();
    const QString scenario = parser.value("scenario");
    const bool continuous = parser.isSet("continuous");

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(960, 800);
    window.setColor(Qt::white);
    FrameCounter counter;
    QElapsedTimer clock;
    clock.start();
    // The first frame that shows new viewers is the first one swapped after a
    // synchronisation that began once they existed.
    std::atomic<qint64> createdAtNs{-1};
    std::atomic<bool> syncedSinceCreation{false};
    std::atomic<qint64> firstFrameNs{-1};
    QObject::connect(
        &window, &QQuickWindow::beforeSynchronizing, &window,
        [&] {
            if (createdAtNs >= 0 && clock.nsecsElapsed() > createdAtNs)
                syncedSinceCreation = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            ++counter.frames;
            if (syncedSinceCreation && firstFrameNs < 0)
                firstFrameNs = clock.nsecsElapsed();
            if (continuous)
                QMetaObject::invokeMethod(&window, "update", Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    // Creates a screen and waits for its first frame; returns the milliseconds it took.
    auto createScreen = [&](QQmlComponent& component, const QString& scenario, QQuickItem** created) {
        syncedSinceCreation = false;
        firstFrameNs = -1;
        createdAtNs = clock.nsecsElapsed();
        auto* root = qobject_cast<QQuickItem*>(component.beginCreate(engine.rootContext()));
        root->setProperty("scenario", scenario);
        root->setProperty("thumbScale", thumbScale);
        root->setParentItem(window.contentItem());
        root->setSize(window.size());
        component.completeCreate();
        while (firstFrameNs < 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        *created = root;
        return (firstFrameNs - createdAtNs) / 1e6;
    };
    window.show();

    std::printf("render mode %s%s, window samples %d, %s redraw\n", qPrintable(mode),
                parser.isSet("no-msaa") ? " without view multisampling" : "", windowSamples,
                continuous ? "continuous" : "spin-driven");

    QQmlComponent component(&engine);
    component.setData(kScreens, QUrl());
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }

    auto runScreen = [&](const char* name, const char* label) {
        QQuickItem* root = nullptr;
        const double firstFrameMs = createScreen(component, QString::fromLatin1(name), &root);
        const Measurement m = measure(window, counter, seconds);
        std::printf("%-34s %6.1f fps  %6.2f ms CPU/frame  %4.1f cores  first frame %6.0f ms\n", label, m.fps,
                    m.cpuMsPerFrame, m.cores, firstFrameMs);
        std::fflush(stdout);
        if (parser.isSet("screenshots"))
            window.grabWindow().save(parser.value("screenshots") + "/" + QString::fromLatin1(name) + ".png");
        delete root;
    };

    if (scenario == "all" || scenario == "first-frame") {
        // The share of the first frame that is building the garments (meshes, images).
        QElapsedTimer building;
        building.start();
        for (const Product& product : ProductsData::sampleProducts())
            Kestvane3DGeometryEngine::createScene(product);
        std::printf("%-34s %6.0f ms\n", "building the 19 garment scenes", building.nsecsElapsed() / 1e6);
        building.restart();
        for (const Product& product : ProductsData::sampleProducts())
            Kestvane3DGeometryEngine::createScene(product);
        std::printf("%-34s %6.0f ms\n", "  the same again (images cached)", building.nsecsElapsed() / 1e6);
        // Creating a viewer to its first drawn frame: the first in the process (its
        // shaders compiled) and a second one afterwards.
        for (const char* label : {"first frame, first viewer", "first frame, next viewer"}) {
            QQuickItem* root = nullptr;
            const double ms = createScreen(component, QStringLiteral("interactive"), &root);
            std::printf("%-34s %6.0f ms\n", label, ms);
            std::fflush(stdout);
            delete root;
            QEventLoop loop;
            QTimer::singleShot(300, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    if (scenario == "all" || scenario == "render") {
        // Rendering images through the same viewport: one window and scene, many angles.
        QElapsedTimer timer;
        timer.start();
        ProductRenderer renderer(ProductsData::sampleProducts().first(), std::nullopt, QSize(600, 600));
        QString error;
        const QImage first = renderer.render(0, 0, 3.6f, &error);
        const double firstMs = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const int frames = 36;
        for (int i = 1; i <= frames; ++i)
            renderer.render(float(i * 2 * M_PI / frames), 0, 3.6f, &error);
        std::printf("%-34s %6.0f ms first, %5.1f ms per further frame%s\n", "render 600x600 PNG frames", firstMs,
                    timer.nsecsElapsed() / 1e6 / frames, first.isNull() ? " (FAILED)" : "");
    }
    if (scenario == "empty")
        runScreen("empty", "empty window");
    if (scenario == "all" || scenario == "interactive")
        runScreen("interactive", "one interactive viewer 420x520");
    if (scenario == "all" || scenario == "featured")
        runScreen("featured", "6 featured cards 300x360");
    if (scenario == "all" || scenario == "thumbnails")
        runScreen("thumbnails", "19 spinning thumbnails 175x180");
    return 0;
}
