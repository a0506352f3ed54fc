#pragma once

#include "SceneGraph.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuick3DObject;
class QQuick3DGeometry;

namespace quick3d {

// Shows a scene of the renderer contract with Qt Quick 3D: one Qt Quick 3D node per scene
// node (a camera, a light, a model or a plain node), meshes as QQuick3DGeometry, materials
// as principled or default materials. Rotations are composed as R = Rx · Ry · Rz
// quaternions, never through the toolkit's own Euler order.
//
// Light units: an intensity of 1000 is brightness 1. The camera's exposure offset (in
// stops) scales every light by 2^offset, which is what an exposure change does to a lit
// scene before tone mapping. Ambient lights become the ambient term of a light without
// direct brightness.
class SceneRenderer : public QObject {
    Q_OBJECT

public:
    // Turns the primitives of the contract (box, cylinder, …) into triangle meshes; the
    // renderer draws nothing for a primitive while it has none.
    using Tessellator = std::function<scene::MeshArrays(const scene::Geometry&)>;

    // The Qt Quick 3D objects are made below `parentNode`; the renderer destroys them.
    SceneRenderer(QQmlEngine& engine, QQuick3DObject* parentNode, Tessellator tessellate = {},
                  QObject* parent = nullptr);
    ~SceneRenderer() override;

    // Images larger than this many pixels on a side are scaled down before upload; a small
    // view never samples the finer levels, and each view holds its own copy. 0: no limit.
    void setTextureSizeLimit(int pixels) { m_textureSizeLimit = pixels; }

    // Mirrors the scene's nodes; call once. The scene must outlive the renderer.
    void build(const scene::Scene& scene);
    // Applies the scene nodes' positions, rotations and scales that changed.
    void syncTransforms();
    // Applies each geometry's first material again (a material object is converted once).
    void syncMaterials();

    // The Qt Quick 3D camera of the first node that has a camera, or null.
    QObject* camera() const { return m_camera; }
    QObject* objectFor(const scene::Node* node) const { return m_nodes.value(node); }
    int materialConversions() const { return m_materialConversions; }

    static float brightnessFor(const scene::Light& light, double exposureOffset);

private:
    QObject* create(const char* type, QQuick3DObject* parent);
    void buildNode(const scene::Node& node, QQuick3DObject* parent);
    struct Transform {
        scene::Vec3 position, eulerAngles, scale;
        friend bool operator==(const Transform&, const Transform&) = default;
    };
    void applyTransform(const scene::Node& node, QObject* object);
    QObject* materialFor(const std::shared_ptr<scene::Material>& material);
    QObject* textureFor(const QImage& image, const QString& key);
    QQuick3DGeometry* geometryFor(const std::shared_ptr<scene::Geometry>& geometry);
    void setMaterial(QObject* model, QObject* material);

    QQmlEngine& m_engine;
    QPointer<QQuick3DObject> m_parentNode;
    QPointer<QQuick3DObject> m_root;
    Tessellator m_tessellate;
    const scene::Scene* m_scene = nullptr;
    double m_exposureOffset = 0;
    QPointer<QObject> m_camera;

    QHash<const scene::Node*, QObject*> m_nodes;
    QHash<const QObject*, Transform> m_applied;
    QHash<const scene::Node*, QObject*> m_models; // the model drawing a node's geometry
    QHash<QObject*, QObject*> m_assignedMaterial;  // model -> material in use
    // Materials are kept while the scene uses them, so a swap back costs nothing new.
    QHash<const scene::Material*, std::pair<std::weak_ptr<scene::Material>, QObject*>> m_materials;
    QHash<QString, QObject*> m_textures;
    QHash<const scene::Geometry*, QQuick3DGeometry*> m_geometries;
    int m_materialConversions = 0;
    int m_textureSizeLimit = 0;
};

} // namespace quick3d
