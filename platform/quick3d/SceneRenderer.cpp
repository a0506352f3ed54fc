/*
 * Builds a tree of Qt Quick 3D objects that mirrors a scene and later copies changes of transforms
 * and materials into it. build() walks the nodes and records which object stands for which node;
 * syncTransforms() and syncMaterials() then go through those records and write only what differs.
 * Geometries, textures and materials are converted on first use and shared through caches, with
 * the objects placed below one root that the destructor deletes. Compiled QML components are
 * shared more widely, through a cache attached to the engine.
 */
#include "SceneRenderer.h"

#include "MeshGeometry.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuick3DObject>
#include <QQuick3DTextureData>
#include <QtMath>

#include <cmath>

namespace quick3d {

namespace {

// Object types with the defaults this renderer wants; compiled once per engine.
const char* qmlFor(const char* type)
{
    static const QHash<QByteArray, const char*> sources = {
        {"Node", "Node {}"},
        {"Model", "Model {}"},
        {"PerspectiveCamera", "PerspectiveCamera {}"},
        {"DirectionalLight", "DirectionalLight {}"},
        {"PrincipledMaterial", "PrincipledMaterial {}"},
        {"DefaultMaterial", "DefaultMaterial { lighting: DefaultMaterial.FragmentLighting }"},
        // Mipmaps keep a large fabric image from shimmering on a small garment.
        {"Texture", "Texture { generateMipmaps: true; mipFilter: Texture.Linear; "
                    "tilingModeHorizontal: Texture.Repeat; tilingModeVertical: Texture.Repeat }"},
    };
    return sources.value(type);
}

// Compiles each QML type once and hands the component out again. The cache is a child of the
// engine, so renderers on one engine share it and it goes when the engine goes. The class has no
// Q_OBJECT, so findChild cannot tell it from another QObject by type; the object name identifies
// it.
class ComponentCache : public QObject {
public:
    explicit ComponentCache(QQmlEngine& engine)
        : QObject(&engine)
        , m_engine(engine)
    {
        setObjectName(QStringLiteral("kestvane.quick3d.components"));
    }

    QQmlComponent* component(const char* type)
    {
        QQmlComponent*& component = m_components[type];
        if (!component) {
            component = new QQmlComponent(&m_engine, this);
            component->setData(QByteArray("import QtQuick3D\n") + qmlFor(type), QUrl());
            if (component->isError())
                qWarning("SceneRenderer: %s", qPrintable(component->errorString()));
        }
        return component;
    }

    static ComponentCache& of(QQmlEngine& engine)
    {
        auto* cache = engine.findChild<ComponentCache*>(QStringLiteral("kestvane.quick3d.components"),
                                                        Qt::FindDirectChildrenOnly);
        return cache ? *cache : *new ComponentCache(engine);
    }

private:
    QQmlEngine& m_engine;
    QHash<QByteArray, QQmlComponent*> m_components;
};

float toColorComponent(double v)
{
    return float(std::clamp(v, 0.0, 1.0));
}

} // namespace

SceneRenderer::SceneRenderer(QQmlEngine& engine, QQuick3DObject* parentNode, Tessellator tessellate, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
    , m_parentNode(parentNode)
    , m_tessellate(std::move(tessellate))
{
}

SceneRenderer::~SceneRenderer()
{
    // Every created object hangs below the root, textures and materials included; they
    // go before the view itself (the other order crashes more often with Qt 6.4's
    // threaded render loop).
    delete m_root.data();
}

// An intensity of 500 with an offset of +1 stop gives 0.5 · 2 = 1.
float SceneRenderer::brightnessFor(const scene::Light& light, double exposureOffset)
{
    return float(light.intensity / 1000.0 * std::pow(2.0, exposureOffset));
}

// Creation is split in two so that the parents are set before the object completes. The QObject
// parent decides who deletes the object, the parent item where it sits in the 3D scene; both are
// needed. Returns null when the component cannot make an object.
QObject* SceneRenderer::create(const char* type, QQuick3DObject* parent)
{
    QQmlComponent* component = ComponentCache::of(m_engine).component(type);
    QObject* object = component->beginCreate(m_engine.rootContext());
    if (!object)
        return nullptr;
    if (auto* object3d = qobject_cast<QQuick3DObject*>(object)) {
        object3d->setParent(parent);
        object3d->setParentItem(parent);
    }
    component->completeCreate();
    return object;
}

// The exposure offset is gathered in a pass of its own because buildNode() computes each light's
// brightness once, as it creates the light. Materials come last, since syncMaterials() works from
// the models that buildNode() has recorded.
void SceneRenderer::build(const scene::Scene& scene)
{
    if (m_scene || !m_parentNode)
        return;
    m_scene = &scene;
    // The active camera's exposure offset applies to every light of the scene.
    scene.root.visit([this](const scene::Node& node) {
        if (node.camera && !m_camera)
            m_exposureOffset = node.camera->wantsHDR ? node.camera->exposureOffset : 0;
    });
    auto* root = qobject_cast<QQuick3DObject*>(create("Node", m_parentNode));
    m_root = root;
    buildNode(scene.root, root);
    syncMaterials();
}

// Picks one object type per node, with a camera taking precedence over a light and a light over
// geometry, then recurses with the new object as parent so that child transforms nest as in the
// scene.
void SceneRenderer::buildNode(const scene::Node& node, QQuick3DObject* parent)
{
    QObject* object = nullptr;
    if (node.camera) {
        object = create("PerspectiveCamera", parent);
        object->setProperty("fieldOfView", node.camera->fieldOfViewDegrees);
        object->setProperty("fieldOfViewOrientation", 0); // vertical
        object->setProperty("clipNear", node.camera->zNear);
        object->setProperty("clipFar", node.camera->zFar);
        if (!m_camera)
            m_camera = object;
    } else if (node.light) {
        object = create("DirectionalLight", parent);
        const QColor colour = node.light->color;
        const float strength = brightnessFor(*node.light, m_exposureOffset);
        if (node.light->type == scene::LightType::Directional) {
            object->setProperty("color", colour);
            object->setProperty("brightness", strength);
            object->setProperty("ambientColor", QColor(Qt::black));
        } else {
            // With no direct brightness the light contributes only its ambient colour: white at
            // intensity 400 and no exposure offset becomes a grey of 0.4.
            object->setProperty("brightness", 0.0);
            object->setProperty("ambientColor",
                                QColor::fromRgbF(toColorComponent(colour.redF() * strength),
                                                 toColorComponent(colour.greenF() * strength),
                                                 toColorComponent(colour.blueF() * strength)));
        }
    } else if (node.geometry) {
        object = create("Model", parent);
    } else {
        object = create("Node", parent);
    }
    if (!object)
        return;
    object->setObjectName(node.name);
    m_nodes.insert(&node, object);
    applyTransform(node, object);

    if (node.geometry) {
        QObject* model = object;
        // A camera or light object cannot draw, so its geometry goes to an extra model below it,
        // which inherits its transform.
        if (node.camera || node.light)
            model = create("Model", qobject_cast<QQuick3DObject*>(object));
        if (QQuick3DGeometry* geometry = geometryFor(node.geometry)) {
            model->setProperty("geometry", QVariant::fromValue(geometry));
            m_models.insert(&node, model);
        }
    }
    for (const auto& child : node.children())
        buildNode(*child, qobject_cast<QQuick3DObject*>(object));
}

void SceneRenderer::applyTransform(const scene::Node& node, QObject* object)
{
    const Transform wanted{node.position, node.eulerAngles, node.scale};
    auto applied = m_applied.find(object);
    if (applied != m_applied.end() && *applied == wanted)
        return;
    m_applied.insert(object, wanted);
    object->setProperty("position", node.position.toVector3D());
    object->setProperty("rotation", scene::rotationFromEuler(node.eulerAngles));
    object->setProperty("scale", node.scale.toVector3D());
}

void SceneRenderer::syncTransforms()
{
    // The map holds plain pointers taken during build(), so those nodes must stay alive, and nodes
    // added later are not visited.
    for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it)
        applyTransform(*it.key(), it.value());
}

// Assignment comes before the clean-up, so models have moved on to their current material before
// an unused one is deleted.
void SceneRenderer::syncMaterials()
{
    for (auto it = m_models.cbegin(); it != m_models.cend(); ++it)
        setMaterial(it.value(), materialFor(it.key()->geometry->firstMaterial));
    // Drop the converted materials that no geometry uses any more.
    for (auto it = m_materials.begin(); it != m_materials.end();) {
        if (it->first.expired()) {
            delete it->second;
            it = m_materials.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::setMaterial(QObject* model, QObject* material)
{
    // An unknown model reads as null here, so a model that never had a material and still has none
    // is not written to; its list is empty anyway.
    if (m_assignedMaterial.value(model) == material)
        return;
    m_assignedMaterial.insert(model, material);
    QQmlProperty materials(model, QStringLiteral("materials"), &m_engine);
    materials.write(material ? QVariant::fromValue(QList<QObject*>{material}) : QVariant::fromValue(QList<QObject*>{}));
}

// Keyed by the geometry's address, so nodes that share a geometry share its converted mesh, and
// later changes to its contents are not picked up.
QQuick3DGeometry* SceneRenderer::geometryFor(const std::shared_ptr<scene::Geometry>& geometry)
{
    if (QQuick3DGeometry* known = m_geometries.value(geometry.get()))
        return known;
    scene::MeshArrays tessellated;
    const scene::MeshArrays* mesh = &geometry->mesh;
    if (geometry->kind != scene::GeometryKind::Mesh) {
        if (!m_tessellate)
            return nullptr;
        tessellated = m_tessellate(*geometry);
        mesh = &tessellated;
    }
    auto* converted = new MeshGeometry(*mesh, m_root);
    converted->setParentItem(m_root);
    m_geometries.insert(geometry.get(), converted);
    return converted;
}

// The key alone decides a cache hit: a second image under a known key gets the first one's
// texture.
QObject* SceneRenderer::textureFor(const QImage& image, const QString& key)
{
    if (QObject* known = m_textures.value(key))
        return known;
    auto* data = new QQuick3DTextureData(m_root);
    data->setParentItem(m_root);
    QImage fitted = image;
    if (m_textureSizeLimit > 0 && std::max(image.width(), image.height()) > m_textureSizeLimit)
        fitted = image.scaled(m_textureSizeLimit, m_textureSizeLimit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Scaling may change the pixel format, so the byte order is fixed last.
    const QImage rgba = fitted.convertToFormat(QImage::Format_RGBA8888);
    data->setSize(rgba.size());
    data->setFormat(QQuick3DTextureData::RGBA8);
    // The converted image always has an alpha channel, so the source image decides whether there
    // is transparency.
    data->setHasTransparency(rgba.hasAlphaChannel() && !rgba.isNull() && image.hasAlphaChannel());
    // Four bytes a pixel leave no padding between rows, so the image memory can be taken as one
    // block; the byte array makes its own copy.
    data->setTextureData(QByteArray(reinterpret_cast<const char*>(rgba.constBits()), int(rgba.sizeInBytes())));
    QObject* texture = create("Texture", m_root);
    texture->setProperty("textureData", QVariant::fromValue(data));
    m_textures.insert(key, texture);
    return texture;
}

// Returns the converted object for a material, or null for none. Later edits to a converted
// material do not show, because the cached object is returned as it is.
QObject* SceneRenderer::materialFor(const std::shared_ptr<scene::Material>& material)
{
    if (!material)
        return nullptr;
    auto known = m_materials.constFind(material.get());
    // A new material can be given the address of one already freed; comparing the locked pointer
    // keeps it from inheriting the old one's object.
    if (known != m_materials.constEnd() && known->first.lock() == material)
        return known->second;

    ++m_materialConversions;
    const bool physical = material->lightingModel == scene::LightingModel::PhysicallyBased;
    QObject* object = create(physical ? "PrincipledMaterial" : "DefaultMaterial", m_root);
    const char* colourProperty = physical ? "baseColor" : "diffuseColor";
    const char* mapProperty = physical ? "baseColorMap" : "diffuseMap";
    if (!material->diffuseImage.isNull()) {
        // The prefix keeps an image file used both as colour and as normal map from sharing an
        // entry; an image without a path is known by its cache key.
        const QString key = material->diffusePath.isEmpty() ? QString::number(material->diffuseImage.cacheKey())
                                                            : QStringLiteral("diffuse:") + material->diffusePath;
        // The colour multiplies the map, so white leaves the image unchanged.
        object->setProperty(colourProperty, QColor(Qt::white));
        object->setProperty(mapProperty, QVariant::fromValue(textureFor(material->diffuseImage, key)));
    } else {
        // A translucent colour (the contact shadow) must blend: Qt Quick 3D takes a
        // colour's alpha as coverage only through the material's opacity.
        QColor colour = material->diffuseColor;
        const double alpha = colour.alphaF();
        colour.setAlphaF(1);
        object->setProperty(colourProperty, colour);
        if (alpha < 1) {
            object->setProperty("opacity", alpha);
            if (physical)
                object->setProperty("alphaMode", 2 /* Blend */);
        }
    }
    if (!material->normalMap.isNull()) {
        const QString key = material->normalMapPath.isEmpty() ? QString::number(material->normalMap.cacheKey())
                                                              : QStringLiteral("normal:") + material->normalMapPath;
        object->setProperty("normalMap", QVariant::fromValue(textureFor(material->normalMap, key)));
        object->setProperty(physical ? "normalStrength" : "bumpAmount", material->normalIntensity);
    }
    if (physical) {
        object->setProperty("roughness", material->roughness);
        object->setProperty("metalness", material->metalness);
    } else {
        object->setProperty("specularRoughness", material->roughness);
    }
    object->setProperty("cullMode", material->doubleSided ? 3 /* NoCulling */ : 1 /* BackFaceCulling */);
    // Qt Quick 3D always tests depth; writing is the switch it offers.
    object->setProperty("depthDrawMode", material->writesToDepthBuffer ? 0 /* OpaqueOnly */ : 2 /* Never */);
    m_materials.insert(material.get(), {material, object});
    return object;
}

} // namespace quick3d
