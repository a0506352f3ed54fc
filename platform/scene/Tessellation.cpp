#include "SceneGraph.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace scene {

namespace {

constexpr double pi = std::numbers::pi;

// Rounding of box edges: segments per face across each 45° half of an edge's quarter arc.
constexpr int boxChamferSegmentsPerFace = 3;
// Segments of each quarter-circle corner of a rounded plane.
constexpr int planeCornerSegments = 8;

Vec3 add(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 mul(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double length(Vec3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

void appendVertex(MeshArrays& mesh, Vec3 position, Vec3 normal, Vec2 uv)
{
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

// Two counter-clockwise triangles per cell of a grid whose rows (bottom to top) hold
// `columns` vertices from left to right as seen from the front, starting at `base`.
void appendGrid(MeshArrays& mesh, qint32 base, int columns, int rows)
{
    for (int k = 0; k + 1 < rows; ++k) {
        for (int i = 0; i + 1 < columns; ++i) {
            const qint32 a = base + qint32(k * columns + i);
            const qint32 above = a + qint32(columns);
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, above + 1, a, above + 1, above});
        }
    }
}

// Where to cut one face of a rounded box along one axis: the flat middle, plus points spread
// evenly in angle over the rounded bands at both ends.
std::vector<double> boxAxisSamples(double half, double radius)
{
    if (radius <= 0)
        return {-half, half};
    const double inner = half - radius;
    std::vector<double> samples;
    for (int i = boxChamferSegmentsPerFace; i >= 1; --i)
        samples.push_back(-inner - radius * std::tan(pi / 4 * i / boxChamferSegmentsPerFace));
    samples.push_back(-inner);
    if (inner > 1e-9)
        samples.push_back(inner);
    for (int i = 1; i <= boxChamferSegmentsPerFace; ++i)
        samples.push_back(inner + radius * std::tan(pi / 4 * i / boxChamferSegmentsPerFace));
    return samples;
}

MeshArrays box(const Geometry& g)
{
    const Vec3 half{g.width / 2, g.height / 2, g.length / 2};
    const double radius = std::clamp(g.chamferRadius, 0.0, std::min({half.x, half.y, half.z}));
    const Vec3 inner{half.x - radius, half.y - radius, half.z - radius};

    struct Face {
        Vec3 normal, right, up; // right × up = normal: counter-clockwise seen from outside
        double halfNormal, halfRight, halfUp;
    };
    const Face faces[] = {
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, half.z, half.x, half.y},    // front
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, half.x, half.z, half.y},   // right
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, half.z, half.x, half.y},  // back
        {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, half.x, half.z, half.y},   // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}, half.y, half.x, half.z},   // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}, half.y, half.x, half.z},   // bottom
    };

    MeshArrays mesh;
    for (const Face& face : faces) {
        const std::vector<double> across = boxAxisSamples(face.halfRight, radius);
        const std::vector<double> upward = boxAxisSamples(face.halfUp, radius);
        const auto base = qint32(mesh.positions.size());
        for (double v : upward) {
            for (double u : across) {
                // A point of the sharp box, pulled onto the rounded one: the nearest point of the
                // inner box plus the radius along the direction towards the sharp point.
                const Vec3 sharp = add(add(mul(face.normal, face.halfNormal), mul(face.right, u)), mul(face.up, v));
                const Vec3 core{std::clamp(sharp.x, -inner.x, inner.x), std::clamp(sharp.y, -inner.y, inner.y),
                                std::clamp(sharp.z, -inner.z, inner.z)};
                const Vec3 towards = sub(sharp, core);
                const double distance = length(towards);
                const Vec3 normal = distance > 1e-12 ? mul(towards, 1 / distance) : face.normal;
                const Vec3 position = radius > 0 ? add(core, mul(normal, radius)) : sharp;
                const Vec2 uv{(u + face.halfRight) / (2 * face.halfRight), 1 - (v + face.halfUp) / (2 * face.halfUp)};
                appendVertex(mesh, position, normal, uv);
            }
        }
        appendGrid(mesh, base, int(across.size()), int(upward.size()));
    }
    return mesh;
}

MeshArrays cylinder(const Geometry& g)
{
    const int segments = std::max(3, g.radialSegmentCount);
    const double r = g.radius;
    const double top = g.height / 2;
    MeshArrays mesh;

    // Side: u runs around from the front (+z) towards +x, v from the top edge down.
    for (int k = 0; k < 2; ++k) {
        const double y = k == 0 ? -top : top;
        for (int j = 0; j <= segments; ++j) {
            const double a = 2 * pi * j / segments;
            appendVertex(mesh, {r * std::sin(a), y, r * std::cos(a)}, {std::sin(a), 0, std::cos(a)},
                         {double(j) / segments, k == 0 ? 1.0 : 0.0});
        }
    }
    appendGrid(mesh, 0, segments + 1, 2);

    // Caps: a fan each, textured as seen from outside.
    for (int side = 0; side < 2; ++side) {
        const bool isTop = side == 0;
        const double y = isTop ? top : -top;
        const auto centre = qint32(mesh.positions.size());
        appendVertex(mesh, {0, y, 0}, {0, isTop ? 1.0 : -1.0, 0}, {0.5, 0.5});
        for (int j = 0; j <= segments; ++j) {
            const double a = 2 * pi * j / segments;
            const double x = std::sin(a), z = std::cos(a);
            appendVertex(mesh, {r * x, y, r * z}, {0, isTop ? 1.0 : -1.0, 0},
                         {0.5 + 0.5 * x, isTop ? 0.5 + 0.5 * z : 0.5 - 0.5 * z});
        }
        for (int j = 0; j < segments; ++j) {
            const qint32 a = centre + 1 + j;
            if (isTop)
                mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
            else
                mesh.indices.insert(mesh.indices.end(), {centre, a + 1, a});
        }
    }
    return mesh;
}

MeshArrays sphere(const Geometry& g)
{
    const int slices = std::max(3, g.segmentCount);
    const int stacks = std::max(2, g.segmentCount / 2);
    const double r = g.radius;
    MeshArrays mesh;
    // Rows from the south pole up, so that the grid runs bottom to top; u from the front
    // (+z) towards +x.
    for (int k = 0; k <= stacks; ++k) {
        const double polar = pi * (1 - double(k) / stacks); // from the +y axis
        for (int j = 0; j <= slices; ++j) {
            const double a = 2 * pi * j / slices;
            const Vec3 n{std::sin(polar) * std::sin(a), std::cos(polar), std::sin(polar) * std::cos(a)};
            appendVertex(mesh, mul(n, r), n, {double(j) / slices, 1 - double(k) / stacks});
        }
    }
    const int columns = slices + 1;
    for (int k = 0; k < stacks; ++k) {
        for (int i = 0; i < slices; ++i) {
            const qint32 a = qint32(k * columns + i);
            const qint32 above = a + qint32(columns);
            if (k > 0) // the bottom row's lower edge is a single point
                mesh.indices.insert(mesh.indices.end(), {a, a + 1, above + 1});
            if (k + 1 < stacks) // so is the top row's upper edge
                mesh.indices.insert(mesh.indices.end(), {a, above + 1, above});
        }
    }
    return mesh;
}

MeshArrays torus(const Geometry& g)
{
    const int ringSegments = std::max(3, g.ringSegmentCount);
    const int pipeSegments = std::max(3, g.pipeSegmentCount);
    MeshArrays mesh;
    // Columns around the ring (from the front towards +x), rows around the pipe (starting
    // outermost, turning upwards first).
    for (int j = 0; j <= pipeSegments; ++j) {
        const double b = 2 * pi * j / pipeSegments;
        for (int i = 0; i <= ringSegments; ++i) {
            const double a = 2 * pi * i / ringSegments;
            const Vec3 outward{std::sin(a), 0, std::cos(a)};
            const Vec3 normal = add(mul(outward, std::cos(b)), Vec3{0, std::sin(b), 0});
            const Vec3 position = add(mul(outward, g.ringRadius), mul(normal, g.pipeRadius));
            appendVertex(mesh, position, normal, {double(i) / ringSegments, 1 - double(j) / pipeSegments});
        }
    }
    appendGrid(mesh, 0, ringSegments + 1, pipeSegments + 1);
    return mesh;
}

MeshArrays plane(const Geometry& g)
{
    const double halfWidth = g.width / 2;
    const double halfHeight = g.height / 2;
    const double radius = std::clamp(g.cornerRadius, 0.0, std::min(halfWidth, halfHeight));
    const Vec3 normal{0, 0, 1};
    const auto uvAt = [&](double x, double y) { return Vec2{x / g.width + 0.5, 0.5 - y / g.height}; };
    MeshArrays mesh;

    if (radius <= 0) {
        for (const auto& [x, y] : {std::pair{-halfWidth, -halfHeight}, std::pair{halfWidth, -halfHeight},
                                   std::pair{-halfWidth, halfHeight}, std::pair{halfWidth, halfHeight}})
            appendVertex(mesh, {x, y, 0}, normal, uvAt(x, y));
        appendGrid(mesh, 0, 2, 2);
        return mesh;
    }

    // A fan from the centre over the outline, counter-clockwise from the bottom-right corner.
    appendVertex(mesh, {0, 0, 0}, normal, uvAt(0, 0));
    const double cx = halfWidth - radius, cy = halfHeight - radius;
    const std::pair<double, double> corners[] = {{cx, -cy}, {cx, cy}, {-cx, cy}, {-cx, -cy}};
    for (int c = 0; c < 4; ++c) {
        for (int s = 0; s <= planeCornerSegments; ++s) {
            const double a = pi / 2 * (c - 1) + pi / 2 * s / planeCornerSegments;
            const double x = corners[c].first + radius * std::cos(a);
            const double y = corners[c].second + radius * std::sin(a);
            const Vec3& last = mesh.positions.back();
            if (mesh.positions.size() > 1 && std::abs(last.x - x) < 1e-12 && std::abs(last.y - y) < 1e-12)
                continue; // corners meet where a side has no straight part
            appendVertex(mesh, {x, y, 0}, normal, uvAt(x, y));
        }
    }
    const Vec3 first = mesh.positions[1], last = mesh.positions.back();
    if (std::abs(first.x - last.x) < 1e-12 && std::abs(first.y - last.y) < 1e-12) {
        mesh.positions.pop_back(); // the outline closes on its first point
        mesh.normals.pop_back();
        mesh.uvs.pop_back();
    }
    const auto outline = qint32(mesh.positions.size() - 1);
    for (qint32 i = 0; i < outline; ++i)
        mesh.indices.insert(mesh.indices.end(), {0, 1 + i, 1 + (i + 1) % outline});
    return mesh;
}

} // namespace

MeshArrays tessellate(const Geometry& geometry)
{
    switch (geometry.kind) {
    case GeometryKind::Mesh: return geometry.mesh;
    case GeometryKind::Box: return box(geometry);
    case GeometryKind::Cylinder: return cylinder(geometry);
    case GeometryKind::Sphere: return sphere(geometry);
    case GeometryKind::Torus: return torus(geometry);
    case GeometryKind::Plane: return plane(geometry);
    }
    return {};
}

} // namespace scene
