#include "SceneGraph.h"

namespace scene {

MeshArrays tessellate(const Geometry& geometry)
{
    if (geometry.kind == GeometryKind::Mesh)
        return geometry.mesh;
    return {};
}

} // namespace scene
