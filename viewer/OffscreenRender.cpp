/*
 * Renders garments to images by driving the ordinary viewer classes in a window placed off the
 * screen. The ProductRenderer constructor checks its input, builds one controller and one
 * container and shows the window; a failure there is kept in m_setupError, which render() reports
 * instead of drawing. Each render() sets the view, grabs the container and waits in a local event
 * loop for the result. The free functions wrap this for a single image and for a PNG file.
 */
#include "OffscreenRender.h"

#include "ProductViewerController.h"
#include "SceneKitContainer.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageWriter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSaveFile>
#include <QTimer>

namespace {
constexpr int kFrameTimeoutMs = 20000;
}

// Members are destroyed in reverse order, so the engine outlives the window and the controller
// that is the window's child.
struct ProductRenderer::Window {
    QQmlEngine engine;
    QQuickWindow window;
    ProductViewerController* controller = nullptr;
    SceneKitContainer* container = nullptr;
};

ProductRenderer::ProductRenderer(const Product& product, const std::optional<QString>& textureName, QSize size)
{
    // Fails for a missing application object as well as for a plain QCoreApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_setupError = QStringLiteral("rendering needs a QGuiApplication");
        return;
    }
    if (size.isEmpty() || size.width() > 8192 || size.height() > 8192) {
        m_setupError = QStringLiteral("image size %1x%2 is out of range").arg(size.width()).arg(size.height());
        return;
    }
    // Images are drawn one at a time, so nothing is gained from a render thread; the basic
    // loop draws on this thread, which is simpler and steadier. Only possible before the
    // process's first window.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP") && QGuiApplication::allWindows().isEmpty())
        qputenv("QSG_RENDER_LOOP", "basic");
    m_window = std::make_unique<Window>();
    QQuickWindow& window = m_window->window;
    window.setFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    window.setColor(Qt::transparent);
    window.resize(size);
    window.setPosition(-size.width() - 100, -size.height() - 100); // off the visible screen

    auto* controller = new ProductViewerController(&window);
    // Texture and spin settings have to be in place before start(), which copies them into the
    // view state. With the spin off, the garment stays at the requested angle.
    controller->setProduct(product);
    controller->setInitialTextureName(textureName.value_or(QString()));
    controller->setAutoRotate(false);
    controller->setInteractive(false);
    controller->start();
    m_window->controller = controller;

    auto* container = new SceneKitContainer();
    // The container is made in C++, not by the QML engine, so its context and the classBegin() and
    // componentComplete() calls are supplied by hand, with the properties set in between.
    QQmlEngine::setContextForObject(container, m_window->engine.rootContext());
    static_cast<QQmlParserStatus*>(container)->classBegin();
    container->setParentItem(window.contentItem());
    container->setSize(size);
    container->setProduct(product);
    // The scene is built with the requested name, even an empty one; without a request
    // the controller's choice (the product's texture) applies.
    container->setTextureName(textureName ? *textureName : controller->currentTextureName());
    container->setRenderMode(SceneKitContainer::OffscreenMode);
    container->setController(controller);
    static_cast<QQmlParserStatus*>(container)->componentComplete();
    m_window->container = container;
    if (!container->isSceneReady()) {
        m_setupError = QStringLiteral("the 3D view could not be created");
        return;
    }
    // grabToImage() yields nothing for an item whose window is not visible.
    window.show();
}

ProductRenderer::~ProductRenderer()
{
    if (m_window) {
        // setParentItem() gives a visual parent, not an owner, so the container is deleted here,
        // while its window and engine still exist.
        delete m_window->container;
        m_window->container = nullptr;
    }
}

QImage ProductRenderer::render(float yaw, float pitch, float zoom, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QImage();
    };
    // Has to come first: after an early setup failure m_window is null.
    if (!m_setupError.isEmpty())
        return fail(m_setupError);

    // setView() moves without animation, so the grab shows the final angle and not a point on the
    // way.
    m_window->controller->setView(yaw, pitch, zoom);
    QSharedPointer<QQuickItemGrabResult> grab = m_window->container->grabToImage();
    if (!grab)
        return fail(QStringLiteral("the window cannot be drawn (no display or no OpenGL?)"));
    // The grab finishes asynchronously, so this loop runs until it is ready or the timeout ends
    // the wait, in which case the image is still null. Other events of this thread are handled
    // meanwhile, and none of them may destroy this renderer.
    QEventLoop loop;
    QObject::connect(grab.data(), &QQuickItemGrabResult::ready, &loop, &QEventLoop::quit);
    QTimer::singleShot(kFrameTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QImage image = grab->image();
    if (image.isNull())
        return fail(QStringLiteral("no frame was drawn within %1 s").arg(kFrameTimeoutMs / 1000));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage renderProductImage(const Product& product, const RenderOptions& options, QString* error)
{
    // Builds a window and scene for this one image; for several angles, keep one ProductRenderer
    // and call render() repeatedly.
    ProductRenderer renderer(product, options.textureName, options.size);
    return renderer.render(options.yaw, options.pitch, options.zoom, error);
}

bool renderProductToPng(const Product& product, const RenderOptions& options, const QString& path, QString* error)
{
    const QImage image = renderProductImage(product, options, error);
    if (image.isNull())
        return false;
    // Written whole or not at all, so a reader never sees half an image.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    QImageWriter writer(&file, "png");
    // A failed write skips commit(), and QSaveFile then discards its temporary file, leaving an
    // existing file at the path as it was.
    if (!writer.write(image) || !file.commit()) {
        if (error)
            *error = QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
        return false;
    }
    return true;
}
