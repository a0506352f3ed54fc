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

// The whole tree, root first; mesh arrays only when `withVertices`.
QJsonObject sceneToJson(const scene::Scene& scene, const SceneDescription& description, bool withVertices);

// The scene as a .glb file: the root's children become the glTF scene's nodes.
QByteArray sceneToGlb(const scene::Scene& scene, const SceneDescription& description);
