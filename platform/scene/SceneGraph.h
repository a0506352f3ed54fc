#pragma once

// The renderer-independent scene that the garment engine builds and a renderer adapter
// shows: nodes with transforms, geometry (custom triangle meshes and primitives),
// physically based materials, a perspective camera and lights. Plain C++ on QtGui value
// types; nothing here knows Qt Quick.

#include <QColor>
#include <QImage>
#include <QMatrix4x4>
#include <QQuaternion>
#include <QString>
#include <QVector3D>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace scene {

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
    QVector3D toVector3D() const { return QVector3D(float(x), float(y), float(z)); }
    friend bool operator==(const Vec3&, const Vec3&) = default;
};

struct Vec2 {
    double x = 0; // u
    double y = 0; // v
    friend bool operator==(const Vec2&, const Vec2&) = default;
};

// Where a material's diffuse contents came from, for inspection and tests.
enum class DiffuseSource { Colour, File, Asset };

enum class LightingModel { Default, PhysicallyBased };

struct Material {
    LightingModel lightingModel = LightingModel::Default;
    double roughness = 0.5;
    double metalness = 0;
    // Diffuse contents: an image when diffuseImage is not null, otherwise the colour.
    QColor diffuseColor = Qt::white;
    QImage diffuseImage;
    DiffuseSource diffuseSource = DiffuseSource::Colour;
    QString diffusePath; // file path or asset name the image came from
    QImage normalMap;    // none when null
    QString normalMapPath;
    double normalIntensity = 1;
    bool doubleSided = false;
    bool writesToDepthBuffer = true;
    bool readsFromDepthBuffer = true;
};

enum class GeometryKind { Mesh, Box, Cylinder, Sphere, Torus, Plane };

// A triangle mesh in the node's local space: one normal and one UV per vertex, and 32-bit
// triangle indices.
struct MeshArrays {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<qint32> indices;
};

struct Geometry {
    GeometryKind kind = GeometryKind::Mesh;
    MeshArrays mesh; // for Mesh

    // Primitive parameters (those of the kind in use), centred on the node's origin.
    double width = 1, height = 1, length = 1; // box: x, y, z extents; plane: width, height
    double chamferRadius = 0;                 // box
    double cornerRadius = 0;                  // plane
    double radius = 0.5;                      // cylinder, sphere
    double ringRadius = 0.5, pipeRadius = 0.25; // torus
    int radialSegmentCount = 48;              // cylinder
    int segmentCount = 48;                    // sphere
    int ringSegmentCount = 48, pipeSegmentCount = 24; // torus

    std::shared_ptr<Material> firstMaterial;

    static std::shared_ptr<Geometry> box(double width, double height, double length, double chamferRadius);
    static std::shared_ptr<Geometry> cylinder(double radius, double height, int radialSegmentCount = 48);
    static std::shared_ptr<Geometry> sphere(double radius, int segmentCount = 48);
    static std::shared_ptr<Geometry> torus(double ringRadius, double pipeRadius, int ringSegmentCount = 48,
                                           int pipeSegmentCount = 24);
    static std::shared_ptr<Geometry> plane(double width, double height, double cornerRadius = 0);
    static std::shared_ptr<Geometry> fromMesh(MeshArrays mesh);
};

struct Camera {
    double fieldOfViewDegrees = 60; // vertical
    double zNear = 1;
    double zFar = 100;
    bool wantsHDR = false;
    double exposureOffset = 0;
};

enum class LightType { Directional, Ambient };

struct Light {
    LightType type = LightType::Directional;
    double intensity = 1000; // the garment engine's units: 1000 is a standard light
    QColor color = Qt::white;
};

class Node {
public:
    explicit Node(QString name = QString());

    QString name;
    std::shared_ptr<Geometry> geometry;
    std::optional<Camera> camera;
    std::optional<Light> light;
    Vec3 position;
    Vec3 eulerAngles; // radians; z applied first, then y, then x: R = Rx · Ry · Rz
    Vec3 scale{1, 1, 1};

    Node* addChild(std::unique_ptr<Node> child);
    Node* addChild(QString name) { return addChild(std::make_unique<Node>(std::move(name))); }
    const std::vector<std::unique_ptr<Node>>& children() const { return m_children; }
    Node* parent() const { return m_parent; }

    // The first node with this name among the children, or anywhere below when recursive
    // (depth first, in child order).
    Node* childNode(const QString& name, bool recursively) const;
    // This node and every node below it, depth first, parents before children.
    void visit(const std::function<void(Node&)>& fn);
    void visit(const std::function<void(const Node&)>& fn) const;

    // Turns the node so that its −z axis points at `target` (in its parent's space), with
    // +y as up; sets eulerAngles accordingly.
    void lookAt(const Vec3& target);

    QQuaternion rotation() const;        // from eulerAngles, R = Rx · Ry · Rz
    QMatrix4x4 localTransform() const;   // translation · rotation · scale
    QMatrix4x4 worldTransform() const;

private:
    std::vector<std::unique_ptr<Node>> m_children;
    Node* m_parent = nullptr;
};

struct Scene {
    Node root{QStringLiteral("root")};
};

// The triangles of a geometry in its node's local space: a Mesh returns its own arrays;
// primitives are tessellated centred on the origin (box along x/y/z by width/height/length
// with rounded edges, cylinder along y with both caps, sphere, torus in the xz-plane, plane
// in the xy-plane facing +z), with outward normals, counter-clockwise front faces and UVs
// with v = 0 at the top of the image.
MeshArrays tessellate(const Geometry& geometry);

// R = Rx(x) · Ry(y) · Rz(z) as a quaternion (z rotation applied to a point first).
QQuaternion rotationFromEuler(const Vec3& eulerRadians);
// The inverse: Euler angles whose R = Rx · Ry · Rz equals `q`.
Vec3 eulerFromRotation(const QQuaternion& q);

} // namespace scene
