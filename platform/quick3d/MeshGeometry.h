#pragma once

#include "SceneGraph.h"

#include <QQuick3DGeometry>

namespace quick3d {

// A triangle mesh of the scene contract as Qt Quick 3D geometry: positions, normals and
// texture coordinates interleaved as 32-bit floats, 32-bit indices.
class MeshGeometry : public QQuick3DGeometry {
    Q_OBJECT

public:
    explicit MeshGeometry(const scene::MeshArrays& mesh, QQuick3DObject* parent = nullptr);
};

} // namespace quick3d
