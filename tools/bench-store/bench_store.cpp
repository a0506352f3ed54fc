// Measures the storefront's catalog under the current display (Xvfb with software OpenGL on
// CI machines): frames per second, CPU time per frame (all threads, the software
// rasteriser's included) and the longest frame while the catalog's seven shelves are shown
// with their auto-spinning thumbnails: at rest, moved by one point per frame, and scrolled
// from top to bottom and back; then the frame rate with the detail sheet open, and the time
// from a click on a card to the first frame of the sheet with its garment (checked on a
// grab of the window).
//
//   kestvane-bench-store [--seconds S] [--opens N] [--width W] [--height H]
//                        [--render-mode auto|inline|offscreen]
//
// --render-mode auto lets each viewer choose as the app does; inline or offscreen forces
// that Qt Quick 3D render mode on every viewer, for comparison.
//
// Run it under xvfb-run; the figures are printed on standard output.

#include "CartState.h"
#include "ProductViewerController.h"
#include "SceneKitContainer.h"
#include "PreferencesStore.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StatePlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_StorePlugin)

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 + double(usage.ru_stime.tv_sec) +
           double(usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `ms` without polling, so the benchmark's own waiting costs no CPU.
void wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QList<QQuickItem*> itemsNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> result;
    if (!root)
        return result;
    if (root->objectName() == name)
        result.append(root);
    for (QQuickItem* child : root->childItems())
        result.append(itemsNamed(child, name));
    return result;
}

QList<QQuickItem*> itemsOfType(QQuickItem* root, const char* className)
{
    QList<QQuickItem*> result;
    if (!root)
        return result;
    if (root->inherits(className))
        result.append(root);
    for (QQuickItem* child : root->childItems())
        result.append(itemsOfType(child, className));
    return result;
}

struct FrameStats {
    int frames = 0;
    double seconds = 0;
    double cpu = 0;
    double longestMs = 0;
    int over50ms = 0;
};

// Counts the frames the window presents while `step` runs once per frame on the GUI thread.
FrameStats measure(QQuickWindow* window, int ms, const std::function<void(double)>& step = {})
{
    FrameStats stats;
    QElapsedTimer clock;
    std::vector<qint64> swaps;
    auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] { swaps.push_back(clock.nsecsElapsed()); },
                                    Qt::DirectConnection);
    QMetaObject::Connection stepping;
    if (step)
        stepping = QObject::connect(window, &QQuickWindow::afterAnimating, window,
                                    [&] { step(double(clock.nsecsElapsed()) / 1e9); });
    const double cpu0 = cpuSeconds();
    clock.start();
    wait(ms);
    stats.seconds = double(clock.nsecsElapsed()) / 1e9;
    stats.cpu = cpuSeconds() - cpu0;
    QObject::disconnect(swapped);
    QObject::disconnect(stepping);
    stats.frames = int(swaps.size());
    for (size_t i = 1; i < swaps.size(); ++i) {
        const double gap = double(swaps[i] - swaps[i - 1]) / 1e6;
        stats.longestMs = std::max(stats.longestMs, gap);
        if (gap > 50)
            ++stats.over50ms;
    }
    return stats;
}

void print(const char* what, const FrameStats& s)
{
    const double fps = s.frames / s.seconds;
    std::printf("%-40s %6.1f fps  %6.2f ms CPU/frame  %4.2f cores  longest frame %6.1f ms  frames >50 ms: %d\n", what,
                fps, s.frames ? 1000 * s.cpu / s.frames : 0.0, s.cpu / s.seconds, s.longestMs, s.over50ms);
}

void click(QQuickWindow* window, QQuickItem* item)
{
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QMouseEvent press(QEvent::MouseButtonPress, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, at, window->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(window, &release);
}

// True when the item's rectangle in the grabbed image is not one flat colour.
bool showsSomething(const QImage& image, QQuickItem* item)
{
    const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const qreal dpr = image.devicePixelRatio();
    const QRect r = QRect((rect.topLeft() * dpr).toPoint(), (rect.bottomRight() * dpr).toPoint()).adjusted(30, 60, -30, -60);
    const QRgb first = image.pixel(r.center());
    int differing = 0;
    for (int y = r.top(); y < r.bottom(); y += 4)
        for (int x = r.left(); x < r.right(); x += 4)
            if (qAbs(qGray(image.pixel(x, y)) - qGray(first)) > 12)
                ++differing;
    return differing > 50;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"seconds", "Seconds per measurement.", "S", "5"});
    parser.addOption({"opens", "How many times the sheet is opened.", "N", "5"});
    parser.addOption({"width", "Window width.", "W", "460"});
    parser.addOption({"height", "Window height.", "H", "880"});
    parser.addOption({"render-mode", "auto, inline or offscreen.", "MODE", "auto"});
    parser.process(app);
    const QString mode = parser.value("render-mode");
    if (mode == QLatin1String("inline"))
        SceneKitContainer::overrideRenderMode(SceneKitContainer::InlineMode);
    else if (mode == QLatin1String("offscreen"))
        SceneKitContainer::overrideRenderMode(SceneKitContainer::OffscreenMode);
    const int ms = int(parser.value("seconds").toDouble() * 1000);

    MemoryPreferencesStore store;
    CartState state(store, {});
    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setInitialProperties({{"cartState", QVariant::fromValue(&state)}, {"screen", "catalog"}});
    engine.load(QUrl(QStringLiteral("qrc:/harness/StoreHarness.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    window->resize(parser.value("width").toInt(), parser.value("height").toInt());

    QElapsedTimer startClock;
    startClock.start();
    QPointer<QQuickItem> shelves;
    while (startClock.elapsed() < 20000 && !(shelves = itemsNamed(window->contentItem(), "shelves").value(0)))
        wait(10);
    if (!shelves) {
        std::fprintf(stderr, "the catalog did not appear\n");
        return 1;
    }
    wait(1500); // first scenes built, shaders compiled

    std::printf("Kestvane storefront benchmark: catalog %dx%d, %d cores (QThread::idealThreadCount), "
                "render mode %s, render loop %s, LP_NUM_THREADS %s\n",
                window->width(), window->height(), QThread::idealThreadCount(), qPrintable(mode),
                qEnvironmentVariableIsSet("QSG_RENDER_LOOP") ? qgetenv("QSG_RENDER_LOOP").constData() : "default",
                qEnvironmentVariableIsSet("LP_NUM_THREADS") ? qgetenv("LP_NUM_THREADS").constData() : "default");
    std::printf("shelves %d, product cards created %d, 3D viewports created %d\n", shelves->property("count").toInt(),
                int(itemsNamed(window->contentItem(), "cardViewer").size()),
                int(itemsOfType(window->contentItem(), "SceneKitContainer").size()));

    print("catalog at rest, thumbnails spinning", measure(window, ms));

    // Scroll the page from the top to the last shelf and back at a steady 600 points/s,
    // twice: the first pass shows some garments for the first time (their textures and
    // shaders are prepared then), the second is the steady state.
    const qreal range = std::max<qreal>(1, shelves->property("contentHeight").toReal() - shelves->height());
    const qreal origin = shelves->property("originY").toReal() - shelves->property("topMargin").toReal();
    const int roundTripMs = std::max(ms, int(2 * range / 600 * 1000));
    const auto scroll = [&](double t) {
        const qreal travel = std::fmod(t * 600, 2 * range);
        shelves->setProperty("contentY", origin + (travel <= range ? travel : 2 * range - travel));
    };
    // The same thumbnails in sight, moved by one point every frame: what moving a 3D view
    // costs, apart from bringing others into sight.
    print("catalog nudged 1 pt every frame", measure(window, ms, [&](double t) {
              shelves->setProperty("contentY", origin + (int(t * 60) % 2));
          }));
    print("catalog scrolling 600 pt/s, 1st pass", measure(window, roundTripMs, scroll));
    print("catalog scrolling 600 pt/s, again", measure(window, roundTripMs, scroll));
    shelves->setProperty("contentY", origin);
    wait(500);

    // Open the first card's sheet by a click on its media area; time to the first frame
    // after the sheet's viewer has its scene.
    std::vector<double> openMs;
    bool garmentSeen = true;
    for (int i = 0; i < parser.value("opens").toInt(); ++i) {
        QQuickItem* media = nullptr;
        for (QQuickItem* candidate : itemsNamed(window->contentItem(), "cardMedia"))
            if (candidate->isVisible() && (!media || candidate->mapToScene({0, 0}).y() < media->mapToScene({0, 0}).y() ||
                                           (candidate->mapToScene({0, 0}).y() == media->mapToScene({0, 0}).y() &&
                                            candidate->mapToScene({0, 0}).x() < media->mapToScene({0, 0}).x())))
                media = candidate;
        if (!media)
            break;
        QElapsedTimer clock;
        double firstFrameMs = -1;
        QEventLoop opening;
        QTimer::singleShot(10000, &opening, &QEventLoop::quit);
        // Checked on the GUI thread as each presented frame is reported.
        auto swapped = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
            if (firstFrameMs >= 0)
                return;
            QQuickItem* sheet = itemsNamed(window->contentItem(), "detailView").value(0);
            const QList<QQuickItem*> viewports = itemsOfType(sheet, "SceneKitContainer");
            if (!viewports.isEmpty() && viewports.first()->property("isSceneReady").toBool()) {
                firstFrameMs = double(clock.nsecsElapsed()) / 1e6;
                opening.quit();
            }
        });
        clock.start();
        click(window, media);
        if (firstFrameMs < 0)
            opening.exec();
        QObject::disconnect(swapped);
        if (firstFrameMs >= 0)
            openMs.push_back(firstFrameMs);
        wait(600);
        QQuickItem* sheetViewer = itemsNamed(window->contentItem(), "detailViewer").value(0);
        if (!sheetViewer || !showsSomething(window->grabWindow(), sheetViewer))
            garmentSeen = false;
        if (i == 0)
            print("detail sheet open, garment spinning", measure(window, ms / 2));
        state.setSelectedProduct(std::nullopt);
        wait(600);
    }
    std::sort(openMs.begin(), openMs.end());
    if (!openMs.empty())
        std::printf("%-40s median %6.1f ms  min %6.1f ms  max %6.1f ms  (%d opens; garment drawn: %s)\n",
                    "click on a card to the sheet's 1st frame", openMs[openMs.size() / 2], openMs.front(),
                    openMs.back(), int(openMs.size()), garmentSeen ? "yes" : "NO");
    return 0;
}
