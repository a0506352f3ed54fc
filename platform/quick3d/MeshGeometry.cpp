/*
 * Packs a mesh's separate arrays into one interleaved vertex buffer and one index buffer, then
 * describes their layout to Qt Quick 3D. The bounding box is gathered in the same pass over the
 * vertices. The constructor copies what it needs, so the source mesh may be destroyed afterwards.
 */
#include "MeshGeometry.h"

#include <QByteArray>
#include <algorithm>
#include <limits>

namespace quick3d {

MeshGeometry::MeshGeometry(const scene::MeshArrays& mesh, QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    constexpr int kFloatsPerVertex = 8;
    // The shortest array sets the vertex count, so each vertex written has a position, a normal
    // and a texture coordinate.
    const size_t count = std::min({mesh.positions.size(), mesh.normals.size(), mesh.uvs.size()});
    QByteArray vertices(int(count * kFloatsPerVertex * sizeof(float)), Qt::Uninitialized);
    auto* out = reinterpret_cast<float*>(vertices.data());
    // The box starts inside out, so the first vertex replaces both corners.
    QVector3D lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max());
    QVector3D hi = -lo;
    for (size_t i = 0; i < count; ++i) {
        const QVector3D p = mesh.positions[i].toVector3D();
        lo = QVector3D(std::min(lo.x(), p.x()), std::min(lo.y(), p.y()), std::min(lo.z(), p.z()));
        hi = QVector3D(std::max(hi.x(), p.x()), std::max(hi.y(), p.y()), std::max(hi.z(), p.z()));
        *out++ = p.x();
        *out++ = p.y();
        *out++ = p.z();
        *out++ = float(mesh.normals[i].x);
        *out++ = float(mesh.normals[i].y);
        *out++ = float(mesh.normals[i].z);
        // Both the contract and texture data uploaded from a QImage run v down the image.
        *out++ = float(mesh.uvs[i].x);
        *out++ = float(mesh.uvs[i].y);
    }

    // Indices that point past the vertices would read garbage; drop those triangles.
    QByteArray indices;
    indices.reserve(int(mesh.indices.size() * sizeof(quint32)));
    // One or two indices left over at the end are ignored: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const qint32 a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= count || size_t(b) >= count || size_t(c) >= count)
            continue;
        for (qint32 index : {a, b, c}) {
            const quint32 value = quint32(index);
            indices.append(reinterpret_cast<const char*>(&value), sizeof(value));
        }
    }

    setPrimitiveType(PrimitiveType::Triangles);
    // Eight floats make 32 bytes a vertex, with the normal at byte 12 and the texture coordinate
    // at byte 24.
    setStride(kFloatsPerVertex * sizeof(float));
    setVertexData(vertices);
    setIndexData(indices);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    addAttribute(Attribute::NormalSemantic, 3 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::TexCoord0Semantic, 6 * sizeof(float), Attribute::F32Type);
    addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
    // Without vertices the box is still inside out and must not be passed on.
    if (count > 0)
        setBounds(lo, hi);
}

} // namespace quick3d
