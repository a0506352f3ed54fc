#include "SceneKitContainer.h"

#include "ProductViewerController.h"
#include "SceneRenderer.h"

#include "GarmentEngine.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuick3DObject>
#include <QQuickWindow>

#include <algorithm>

namespace {

SceneKitContainer::SceneFactory& sceneFactoryOverride()
{
    static SceneKitContainer::SceneFactory factory;
    return factory;
}

int& renderModeOverride()
{
    static int mode = -1;
    return mode;
}

bool& multisampling()
{
    static bool on = true;
    return on;
}

std::unique_ptr<scene::Scene> buildScene(const Product& product, const QString& textureName)
{
    if (sceneFactoryOverride())
        return sceneFactoryOverride()(product, textureName);
    return Kestvane3DGeometryEngine::createScene(product, textureName);
}

quick3d::SceneRenderer::Tessellator tessellator()
{
    return [](const scene::Geometry& geometry) { return scene::tessellate(geometry); };
}

// The viewport: transparent background, 4× multisampling, no camera control, no
// default light. The render mode decides where the 3D is drawn (see setRenderMode).
const char* kViewQml = R"(
import QtQuick
import QtQuick3D
View3D {
    environment: SceneEnvironment {
        backgroundMode: SceneEnvironment.Transparent
        clearColor: "transparent"
        antialiasingMode: SceneEnvironment.MSAA
        antialiasingQuality: SceneEnvironment.High
        tonemapMode: SceneEnvironment.TonemapModeLinear
    }
}
)";

// The garment never covers more than the view, so texture detail beyond about twice the
// view's size is never sampled (a power of two, at least 256). A view that has no size yet
// keeps full detail.
int textureSizeLimitFor(QSizeF size, qreal devicePixelRatio)
{
    if (size.isEmpty())
        return 0;
    const double needed = 2 * std::max(size.width(), size.height()) * devicePixelRatio;
    int limit = 256;
    while (limit < needed && limit < 8192)
        limit *= 2;
    return limit;
}

} // namespace

SceneKitContainer::SceneKitContainer(QQuickItem* parent)
    : QQuickItem(parent)
    , m_renderMode(OffscreenMode)
{
}

SceneKitContainer::~SceneKitContainer()
{
    // The timer goes first, so no tick reaches a half-destroyed viewport.
    m_coordinator.reset();
    m_renderer.reset();
}

void SceneKitContainer::setSceneFactory(SceneFactory factory)
{
    sceneFactoryOverride() = std::move(factory);
}

void SceneKitContainer::overrideRenderMode(int mode)
{
    renderModeOverride() = mode;
}

void SceneKitContainer::setMultisampling(bool on)
{
    multisampling() = on;
}

int SceneKitContainer::effectiveRenderMode() const
{
    return renderModeOverride() >= 0 ? renderModeOverride() : m_renderMode;
}

void SceneKitContainer::setProduct(const Product& product)
{
    // The scene is built once per view; a later record does not rebuild it.
    m_product = product;
    emit productChanged();
}

void SceneKitContainer::setTextureName(const QString& name)
{
    if (name == m_textureName)
        return;
    m_textureName = name;
    emit textureNameChanged();
    refresh();
}

void SceneKitContainer::setController(ProductViewerController* controller)
{
    if (controller == m_controller)
        return;
    if (m_view) {
        qWarning("SceneKitContainer: the controller is fixed once the view exists");
        return;
    }
    m_controller = controller;
    emit controllerChanged();
    if (m_complete)
        makeView();
}

void SceneKitContainer::setRenderMode(int mode)
{
    // The render mode is fixed once the view exists.
    if (mode == m_renderMode || m_view)
        return;
    m_renderMode = mode;
    emit renderModeChanged();
}

void SceneKitContainer::componentComplete()
{
    QQuickItem::componentComplete();
    m_complete = true;
    makeView();
}

void SceneKitContainer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_view)
        m_view->setSize(newGeometry.size());
}

void SceneKitContainer::makeView()
{
    QQmlEngine* engine = qmlEngine(this);
    if (m_view || !m_controller || !engine)
        return;
    ProductViewerController* controller = m_controller;

    QQmlComponent component(engine);
    QByteArray qml(kViewQml);
    if (!multisampling())
        qml.replace("antialiasingMode: SceneEnvironment.MSAA", "antialiasingMode: SceneEnvironment.NoAA");
    component.setData(qml, QUrl());
    auto* view = qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext()));
    if (!view) {
        qWarning("SceneKitContainer: %s", qPrintable(component.errorString()));
        return;
    }
    view->setParent(this);
    view->setParentItem(this);
    view->setProperty("renderMode", effectiveRenderMode());
    view->setSize(size());
    component.completeCreate();
    // Hover would make the view pick through its scene, which this view never needs; and
    // Qt 6.4 delivers hover to a view that has just left its window and crashes picking.
    view->setAcceptHoverEvents(false);

    // The viewer's state must exist before the scene is built from it, whatever order QML
    // completes the two in. The texture name then goes in as a present value.
    controller->start();
    if (m_textureName.isEmpty())
        m_textureName = controller->currentTextureName();
    m_scene = buildScene(m_product, m_textureName);
    addCameraRigAndLights(*m_scene, controller->displayedZoom());

    auto* sceneRoot = qvariant_cast<QQuick3DObject*>(view->property("scene"));
    m_renderer = std::make_unique<quick3d::SceneRenderer>(*engine, sceneRoot, tessellator());
    m_renderer->setTextureSizeLimit(textureSizeLimitFor(size(), window() ? window()->devicePixelRatio() : 1.0));
    m_renderer->build(*m_scene);
    view->setProperty("camera", QVariant::fromValue(m_renderer->camera()));

    QPointer<ProductViewerController> weak = controller;
    m_coordinator = std::make_unique<Coordinator>(
        ValueBinding<float>{[weak] { return weak ? weak->yawAngle() : 0.0f; },
                            [weak](float yaw) {
                                if (weak)
                                    weak->setYawAngle(yaw);
                            }},
        ValueBinding<bool>{[weak] { return weak && weak->isAutoSpinning(); },
                           [weak](bool on) {
                               if (weak)
                                   weak->setAutoSpinning(on);
                           }});
    m_coordinator->setupTimer(controller->scheduler());
    m_stateConnection = connect(controller, &ProductViewerController::viewStateChanged, this, &SceneKitContainer::refresh);
    m_displayConnection = connect(controller, &ProductViewerController::displayChanged, this, &SceneKitContainer::refresh);
    m_view = view;
    refresh();
    emit sceneReady();
}

void SceneKitContainer::refresh()
{
    if (!m_coordinator || !m_controller)
        return;
    const SceneChanges changes = m_coordinator->update(m_scene.get(), m_product, m_textureName,
                                                       m_controller->displayedYaw(), m_controller->displayedPitch(),
                                                       m_controller->displayedZoom(), m_controller->isAutoSpinning());
    if (changes.materials)
        m_renderer->syncMaterials();
    if (changes.transforms)
        m_renderer->syncTransforms();
}
