/*
 * Samples each garment part as a parametric surface on a rectangular grid: an outer loop walks the
 * rows, an inner loop walks along a row, and each vertex gets its position, normal and UV in one
 * step. The rows are then joined into triangles, so the band and quad counts passed there must be
 * one less than the rows and the vertices per row. The MeshData functions are pure arithmetic with
 * no shared state; the create functions only convert their result into scene geometry.
 */
#include "GarmentEngine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestvane3DGeometryEngine {

namespace {

constexpr double pi = std::numbers::pi;

// Two triangles per quad of a grid of `bands` × `quads` cells whose rows hold `rowLength`
// vertices: (a, a+1, a+n) and (a+1, a+n+1, a+n), bands outer, quads inner.
void appendGridIndices(MeshData& mesh, int bands, int quads, int rowLength)
{
    mesh.indices.reserve(mesh.indices.size() + std::size_t(bands) * std::size_t(quads) * 6);
    for (int r = 0; r < bands; ++r) {
        for (int j = 0; j < quads; ++j) {
            // Indices count from vertex 0, so the grid must be the first thing in the mesh's
            // vertices. With rows of 37, cell r = 1, j = 0 gives a = 37 and the triangles (37, 38,
            // 74) and (38, 75, 74).
            const qint32 a = qint32(rowLength * r + j);
            const qint32 n = qint32(rowLength);
            // The face direction is the step along the row crossed with the step to the next row.
            // Reversing either loop in a generator turns its triangles inside out.
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + n, a + 1, a + n + 1, a + n});
        }
    }
}

// Keeps the three arrays the same length, which isValid() demands.
void appendVertex(MeshData& mesh, scene::Vec3 position, scene::Vec3 normal, scene::Vec2 uv)
{
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
}

} // namespace

// An empty mesh passes: all sizes are zero and there is no index to reject.
bool MeshData::isValid() const
{
    if (normals.size() != vertices.size() || uvs.size() != vertices.size() || indices.size() % 3 != 0)
        return false;
    // Signed, so that a negative index is compared as negative and not converted to a huge
    // unsigned value.
    const auto count = qint64(vertices.size());
    return std::all_of(indices.begin(), indices.end(), [count](qint32 i) { return i >= 0 && i < count; });
}

// Copies the arrays, so the MeshData stays usable; only the local copy is moved on.
std::shared_ptr<scene::Geometry> MeshData::toGeometry() const
{
    scene::MeshArrays arrays;
    arrays.positions = vertices;
    arrays.normals = normals;
    arrays.uvs = uvs;
    arrays.indices = indices;
    return scene::Geometry::fromMesh(std::move(arrays));
}

// The values fill ShellProfile in the order its fields are declared, so reordering those fields
// would silently reshape all four garments.
ShellProfile tshirtProfile() { return {1.7, -0.05, 1.55, 1.5, 1.6, 0.48, 0.44, 0.5}; }
ShellProfile hoodieProfile() { return {1.75, -0.05, 1.58, 1.62, 1.7, 0.52, 0.55, 0.6}; }
ShellProfile jacketProfile() { return {1.65, -0.05, 1.55, 1.68, 1.75, 0.52, 0.6, 0.65}; }
ShellProfile boxerProfile() { return {0.9, 0, 1.35, 1.4, 1.45, 0.46, 0.48, 0.5}; }

// Stacks elliptical rings from the bottom (t = 0) to the top (t = 1). Width and depth run linearly
// from bottom to middle and from middle to top; both formulas give the middle values at t = 0.5,
// so the outline has no jump there.
MeshData bodyShellMeshData(const ShellProfile& p)
{
    // 21 rings make 20 bands, and 37 vertices make 36 quads. The last vertex of a ring repeats the
    // position of the first but has u = 1 instead of 0, so the texture does not run backwards
    // across the seam. The divisors 20 and 36 below must change along with these.
    constexpr int rings = 21;
    constexpr int ringLength = 37;
    MeshData mesh;
    mesh.vertices.reserve(rings * ringLength);
    mesh.normals.reserve(rings * ringLength);
    mesh.uvs.reserve(rings * ringLength);
    for (int i = 0; i < rings; ++i) {
        const double t = double(i) / 20;
        const double y = (t - 0.5) * p.height + p.offsetY;
        double width, depth;
        if (t < 0.5) {
            const double s = 2 * t;
            width = p.widthMiddle * s + p.widthBottom * (1 - s);
            depth = p.depthMiddle * s + p.depthBottom * (1 - s);
        } else {
            const double s = 2 * (t - 0.5);
            width = p.widthTop * s + p.widthMiddle * (1 - s);
            depth = p.depthTop * s + p.depthMiddle * (1 - s);
        }
        // Zero at both ends and 0.06 at mid-height. It deepens only the front half, and the halves
        // still meet because z is zero at the sides.
        const double bulge = 0.06 * std::sin(pi * t);
        // The clamps protect the divisions for the normal; positions use the unclamped values.
        const double clampedWidth = std::max(width, 0.01);
        const double clampedDepth = std::max(depth, 0.01);
        for (int j = 0; j < ringLength; ++j) {
            const double u = double(j) / 36;
            double x, z, nx, nz;
            // Vertex 18 (u = 0.5) belongs to this half and lands at x = +width / 2, where the back
            // half continues.
            if (u <= 0.5) { // front half, bulged towards +z
                const double theta = 2 * pi * u;
                x = -(width / 2) * std::cos(theta);
                z = (depth / 2 + bulge) * std::sin(theta);
                nx = -std::cos(theta);
                nz = std::sin(theta);
            } else {
                const double theta = 2 * pi * (u - 0.5);
                x = (width / 2) * std::cos(theta);
                z = -(depth / 2) * std::sin(theta);
                nx = std::cos(theta);
                nz = -std::sin(theta);
            }
            // The ellipse's normal, ignoring the bulge: the gradient of x²/a² + z²/b².
            const double gx = nx / clampedWidth;
            const double gz = nz / clampedDepth;
            // Full widths stand in for the half axes: that scales gx and gz alike, and the
            // normalisation cancels it.
            const double length = std::max(std::sqrt(gx * gx + gz * gz), 0.001);
            appendVertex(mesh, {x, y, z}, {gx / length, 0, gz / length}, {u, 1 - t});
        }
    }
    appendGridIndices(mesh, 20, 36, ringLength);
    return mesh;
}

// An open tube hanging from y = 0 down to -length, so its origin is at the top end, unlike the
// leg, which is centred. Normals are horizontal and ignore the taper.
MeshData sleeveMeshData(bool /*isLeft: both sleeves share one mesh*/, double length, double topRadius,
                        double bottomRadius)
{
    MeshData mesh;
    for (int i = 0; i <= 10; ++i) {
        const double e = double(i) / 10;
        const double y = -e * length;
        const double radius = e * bottomRadius + (1 - e) * topRadius;
        for (int j = 0; j <= 20; ++j) {
            const double alpha = 2 * pi * j / 20;
            // Both UV coordinates stay within 0.05 to 0.10, so the whole sleeve samples one small
            // patch of the texture.
            appendVertex(mesh, {radius * std::cos(alpha), y, radius * std::sin(alpha)},
                         {std::cos(alpha), 0, std::sin(alpha)}, {0.05 + 0.05 * j / 20, 0.05 + 0.05 * e});
        }
    }
    appendGridIndices(mesh, 10, 20, 21);
    return mesh;
}

MeshData legMeshData(double length, bool isShorts)
{
    const double bottomRadius = isShorts ? 0.34 : 0.24;
    MeshData mesh;
    for (int i = 0; i <= 12; ++i) {
        const double v = double(i) / 12;
        const double y = (0.5 - v) * length;
        const double radius = bottomRadius * v + 0.36 * (1 - v);
        // Shifts the whole ring towards +z rather than stretching its front, so the section stays
        // circular. For a long leg at v = 0.5 the radius is 0.30 and z runs from -0.24 to 0.36.
        const double bulge = isShorts ? 0 : 0.06 * std::sin(pi * v);
        for (int j = 0; j <= 20; ++j) {
            const double alpha = 2 * pi * j / 20;
            appendVertex(mesh, {radius * std::cos(alpha), y, bulge + radius * std::sin(alpha)},
                         {std::cos(alpha), 0, std::sin(alpha)}, {double(j) / 20, 1 - v});
        }
    }
    appendGridIndices(mesh, 12, 20, 21);
    return mesh;
}

// Part of a sphere of radius 0.48. phi goes from the crown to about 130° and psi spans ±117°
// around -z, which leaves the opening towards +z; the row ends therefore do not meet.
MeshData hoodMeshData()
{
    MeshData mesh;
    for (int i = 0; i <= 16; ++i) {
        const double a = double(i) / 16;
        const double phi = 0.72 * pi * a;
        // Runs from 0.63 at the crown to about -0.16. In row 0 sin(phi) is zero, so its 25
        // vertices coincide and one triangle of each quad in the first band has no area.
        const double y = 0.48 * std::cos(phi) + 0.15;
        for (int j = 0; j <= 24; ++j) {
            const double b = double(j) / 24;
            const double psi = 1.3 * pi * (b - 0.5);
            const scene::Vec3 position{0.48 * std::sin(phi) * std::sin(psi), y, -0.48 * std::sin(phi) * std::cos(psi)};
            // Measured from the node's origin, not the sphere's centre 0.15 above it.
            const double length =
                std::max(std::sqrt(position.x * position.x + position.y * position.y + position.z * position.z), 0.001);
            appendVertex(mesh, position, {position.x / length, position.y / length, position.z / length}, {b, 1 - a});
        }
    }
    appendGridIndices(mesh, 16, 24, 25);
    return mesh;
}

// A curved patch, 0.82 wide at the bottom and 0.615 at the top. The normals all point to +z, so
// shading treats it as flat.
MeshData pocketMeshData()
{
    MeshData mesh;
    for (int i = 0; i <= 8; ++i) {
        const double a = double(i) / 8;
        const double y = 0.44 * (a - 0.5);
        const double width = 0.82 * (0.75 + 0.25 * (1 - a));
        // The 0.1 phase keeps the bow above zero at both ends: the middle of the bottom edge
        // stands out by about 0.008 and that of the top edge by about 0.017. The side edges stay
        // at z = 0.
        const double bow = std::sin(0.9 * pi * a + 0.1);
        // v rises with height here, while on the body shell it falls.
        const double v = 0.6 + 0.3 * a;
        for (int j = 0; j <= 12; ++j) {
            const double b = double(j) / 12;
            appendVertex(mesh, {width * (b - 0.5), y, 0.08 * std::sin(pi * b) * bow}, {0, 0, 1}, {0.25 + 0.5 * b, v});
        }
    }
    appendGridIndices(mesh, 8, 12, 13);
    return mesh;
}

// Builds a new mesh on every call, as do the functions below; callers that need the same shape
// repeatedly can keep the returned pointer.
std::shared_ptr<scene::Geometry> createBodyShellMesh(const ShellProfile& profile)
{
    return bodyShellMeshData(profile).toGeometry();
}

std::shared_ptr<scene::Geometry> createSleeveMesh(bool isLeft, double length, double topRadius, double bottomRadius)
{
    return sleeveMeshData(isLeft, length, topRadius, bottomRadius).toGeometry();
}

std::shared_ptr<scene::Geometry> createLegMesh(double length, bool isShorts)
{
    return legMeshData(length, isShorts).toGeometry();
}

std::shared_ptr<scene::Geometry> createHoodMesh()
{
    return hoodMeshData().toGeometry();
}

std::shared_ptr<scene::Geometry> createPocketMesh()
{
    return pocketMeshData().toGeometry();
}

} // namespace Kestvane3DGeometryEngine
