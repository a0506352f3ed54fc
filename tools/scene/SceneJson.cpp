/*
 * Describes a scene as nested JSON by walking the node tree from the root, with each node carrying
 * its geometry, material and children inside it. The helpers keep no state: each returns a
 * finished value that its caller embeds. The conversion from Euler angles to a quaternion also
 * lives here, and the GLB exporter calls the same function, so both outputs give a node the same
 * rotation.
 */
#include "SceneExport.h"

#include <QJsonArray>

#include <cmath>

namespace {

QJsonArray vector3(const scene::Vec3& v)
{
    return {v.x, v.y, v.z};
}

// Colours are stored with 16 bits per channel; four decimals show them as they were set.
double colourComponent(float value)
{
    // For example, 0.3 is held as 19660 or 19661 out of 65535, about 0.29999 or 0.30001, and
    // either comes out as 0.3.
    return std::round(double(value) * 10000) / 10000;
}

QString geometryKindName(scene::GeometryKind kind)
{
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later. A value outside the enum gives a null string.
    switch (kind) {
    case scene::GeometryKind::Mesh: return QStringLiteral("mesh");
    case scene::GeometryKind::Box: return QStringLiteral("box");
    case scene::GeometryKind::Cylinder: return QStringLiteral("cylinder");
    case scene::GeometryKind::Sphere: return QStringLiteral("sphere");
    case scene::GeometryKind::Torus: return QStringLiteral("torus");
    case scene::GeometryKind::Plane: return QStringLiteral("plane");
    }
    return QString();
}

// Geometry has one set of size fields for all kinds, so only those that belong to the given kind
// are written. A mesh has none, and the caller leaves the key out for it.
QJsonObject primitiveParameters(const scene::Geometry& g)
{
    switch (g.kind) {
    case scene::GeometryKind::Mesh: return {};
    case scene::GeometryKind::Box:
        return {{"width", g.width}, {"height", g.height}, {"length", g.length}, {"chamferRadius", g.chamferRadius}};
    case scene::GeometryKind::Cylinder:
        return {{"radius", g.radius}, {"height", g.height}, {"radialSegmentCount", g.radialSegmentCount}};
    case scene::GeometryKind::Sphere: return {{"radius", g.radius}, {"segmentCount", g.segmentCount}};
    case scene::GeometryKind::Torus:
        return {{"ringRadius", g.ringRadius}, {"pipeRadius", g.pipeRadius}, {"ringSegmentCount", g.ringSegmentCount},
                {"pipeSegmentCount", g.pipeSegmentCount}};
    case scene::GeometryKind::Plane:
        return {{"width", g.width}, {"height", g.height}, {"cornerRadius", g.cornerRadius}};
    }
    return {};
}

QJsonObject materialToJson(const scene::Material& m)
{
    QJsonObject diffuse;
    switch (m.diffuseSource) {
    case scene::DiffuseSource::File: diffuse.insert("source", "file"); break;
    case scene::DiffuseSource::Asset: diffuse.insert("source", "asset"); break;
    case scene::DiffuseSource::Colour: diffuse.insert("source", "colour"); break;
    }
    // The label above comes from the material's declared source, but the details depend on whether
    // an image is present. A file or asset material with a null image is therefore described by
    // its colour, the same fallback the GLB exporter uses.
    if (!m.diffuseImage.isNull()) {
        diffuse.insert("path", m.diffusePath);
        diffuse.insert("width", m.diffuseImage.width());
        diffuse.insert("height", m.diffuseImage.height());
    } else {
        const QColor c = m.diffuseColor;
        diffuse.insert("colour", QJsonObject{{"red", colourComponent(c.redF())},
                                             {"green", colourComponent(c.greenF())},
                                             {"blue", colourComponent(c.blueF())},
                                             {"alpha", colourComponent(c.alphaF())}});
    }
    // Starts as null so that the key is present even for a material without a normal map.
    QJsonValue normalMap = QJsonValue::Null;
    if (!m.normalMap.isNull())
        normalMap = QJsonObject{{"path", m.normalMapPath}, {"intensity", m.normalIntensity}};

    return {
        {"lightingModel", m.lightingModel == scene::LightingModel::PhysicallyBased ? "physicallyBased" : "default"},
        {"roughness", m.roughness},
        {"metalness", m.metalness},
        {"doubleSided", m.doubleSided},
        {"writesToDepthBuffer", m.writesToDepthBuffer},
        {"readsFromDepthBuffer", m.readsFromDepthBuffer},
        {"diffuse", diffuse},
        {"normalMap", normalMap},
    };
}

// Tessellates even when the arrays are not wanted, because the counts come from the result. A
// square of four vertices and two triangles has a vertexCount of 4 and an indexCount of 6.
QJsonObject geometryToJson(const scene::Geometry& g, bool withVertices)
{
    const scene::MeshArrays arrays = scene::tessellate(g);
    QJsonObject json{
        {"kind", geometryKindName(g.kind)},
        {"vertexCount", qint64(arrays.positions.size())},
        {"indexCount", qint64(arrays.indices.size())},
    };
    if (g.kind != scene::GeometryKind::Mesh)
        json.insert("parameters", primitiveParameters(g));
    // Both branches need one common type, hence the explicit QJsonValue. A geometry without a
    // material keeps the key, with null.
    json.insert("material", g.firstMaterial ? QJsonValue(materialToJson(*g.firstMaterial)) : QJsonValue::Null);
    if (withVertices) {
        QJsonArray positions, normals, uvs, indices;
        // Positions, normals and UVs are nested, one small array per vertex, while the indices
        // form one flat list with three entries per triangle.
        for (const auto& p : arrays.positions)
            positions.append(vector3(p));
        for (const auto& n : arrays.normals)
            normals.append(vector3(n));
        for (const auto& uv : arrays.uvs)
            uvs.append(QJsonArray{uv.x, uv.y});
        for (qint32 i : arrays.indices)
            indices.append(i);
        json.insert("positions", positions);
        json.insert("normals", normals);
        json.insert("uvs", uvs);
        json.insert("indices", indices);
    }
    return json;
}

// Recurses through the subtree, passing the vertex choice down. "geometry" is left out when the
// node has none, but "children" is written even when empty, so a reader can loop over it without a
// check.
QJsonObject nodeToJson(const scene::Node& node, bool withVertices)
{
    const auto q = rotationQuaternion(node.eulerAngles);
    QJsonObject json{
        {"name", node.name},
        {"position", vector3(node.position)},
        {"eulerAngles", vector3(node.eulerAngles)},
        {"scale", vector3(node.scale)},
        {"rotation", QJsonObject{{"x", q[0]}, {"y", q[1]}, {"z", q[2]}, {"w", q[3]}}},
    };
    if (node.geometry)
        json.insert("geometry", geometryToJson(*node.geometry, withVertices));
    QJsonArray children;
    for (const auto& child : node.children())
        children.append(nodeToJson(*child, withVertices));
    json.insert("children", children);
    return json;
}

} // namespace

// Multiplies three single-axis quaternions built from half angles. Each has length 1, so the
// product does too, up to rounding, and needs no normalising. The order matters: 90 degrees about
// x and y with z at 0 gives w1, x1, y1 and z1 of 0.5 each, so (0.5, 0.5, 0.5, 0.5); with x and y
// swapped, the z component would be -0.5.
std::array<double, 4> rotationQuaternion(const scene::Vec3& e)
{
    // qx · qy · qz, so that z turns a point first.
    const double cx = std::cos(e.x / 2), sx = std::sin(e.x / 2);
    const double cy = std::cos(e.y / 2), sy = std::sin(e.y / 2);
    const double cz = std::cos(e.z / 2), sz = std::sin(e.z / 2);
    // qx · qy = (w, x, y, z) = (cx cy, sx cy, cx sy, sx sy)
    const double w1 = cx * cy, x1 = sx * cy, y1 = cx * sy, z1 = sx * sy;
    // (qx · qy) · qz with qz = (cz, 0, 0, sz)
    const double w = w1 * cz - z1 * sz;
    const double x = x1 * cz + y1 * sz;
    const double y = y1 * cz - x1 * sz;
    const double z = z1 * cz + w1 * sz;
    // The working above has w first; the result has it last, the order in which glTF stores a
    // rotation.
    return {x, y, z, w};
}

// Unlike the GLB export, the root node itself appears here, with its own transform and geometry.
QJsonObject sceneToJson(const scene::Scene& scene, const SceneDescription& description, bool withVertices)
{
    return {
        {"product", description.productName},
        {"category", description.category},
        {"garmentType", description.garmentType},
        {"textureName", description.textureName},
        {"root", nodeToJson(scene.root, withVertices)},
    };
}
