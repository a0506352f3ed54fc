#pragma once

// Describes and exports garment scenes: a JSON tree for inspection and binary glTF 2.0
// for any glTF viewer.

#include "SceneGraph.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <array>

struct SceneDescription {
    QString productName;
    QString category;
    QString garmentType;
    QString textureName;
};

// The node's local rotation R = Rx · Ry · Rz as a unit quaternion (x, y, z, w), in doubles.
std::array<double, 4> rotationQuaternion(const scene::Vec3& eulerAngles);

// The whole tree, root first; mesh arrays only when `withVertices`:
//   {"product", "category", "garmentType", "textureName", "root": node}
//   node: {"name", "position": [x,y,z], "eulerAngles": [x,y,z] (radians, R = Rx·Ry·Rz),
//          "scale": [x,y,z], "rotation": {"x","y","z","w"} (the same R as a quaternion),
//          "geometry"?: geometry, "children": [node…]}
//   geometry: {"kind": "mesh"|"box"|"cylinder"|"sphere"|"torus"|"plane",
//              "vertexCount", "indexCount" (of the triangles a renderer receives: a mesh's
//              own arrays, a primitive's tessellation), "parameters"? (a primitive's sizes and
//              segment counts), "material": material,
//              with vertices: "positions", "normals", "uvs", "indices"}
//   material: {"lightingModel": "physicallyBased"|"default", "roughness", "metalness",
//              "doubleSided", "writesToDepthBuffer", "readsFromDepthBuffer",
//              "diffuse": {"source": "file"|"asset", "path", "width", "height"}
//                       | {"source": "colour", "colour": {"red","green","blue","alpha"}} (sRGB),
//              "normalMap": {"path", "intensity"} | null}
QJsonObject sceneToJson(const scene::Scene& scene, const SceneDescription& description, bool withVertices);

// The scene as a .glb file: the root's children become the glTF scene's nodes.
QByteArray sceneToGlb(const scene::Scene& scene, const SceneDescription& description);
