#pragma once

// The garment engine: turns a catalog Product into a small renderer-independent scene of
// its garment (procedural meshes and primitives wearing the product's fabric texture).
// Plain C++ on QtCore/QtGui; the renderer adapters show the scene::Scene it returns.
// The engine keeps no state between calls apart from an optional cache of decoded images
// (see TextureImageCache), which never changes a result.

#include "Product.h"
#include "SceneGraph.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class ResourceLocator;

namespace Kestvane3DGeometryEngine {

// The fifteen garment shapes, in this order.
enum class GarmentType { tshirt, hoodie, bomber, jacket, cargo, sweatpant, shorts, footwear, slides, crossbody, cap, skullcap, socks, belt, boxer };

// The case name as written above ("tshirt", "hoodie", …).
QString garmentTypeName(GarmentType type);

// Classifies by keywords in the upper-cased name and category; never fails (tshirt).
GarmentType garmentType(const Product& product);

// One generated triangle mesh in its node's local space, in 64-bit floats.
// Invariants (kept by every generator): vertices, normals and uvs have equal length;
// indices has a length divisible by 3 and every entry is a valid vertex index.
struct MeshData {
    std::vector<scene::Vec3> vertices;
    std::vector<scene::Vec3> normals;
    std::vector<scene::Vec2> uvs; // u to the right, v as generated (no flip)
    std::vector<qint32> indices;  // triangle list

    bool isValid() const;
    // A new renderer geometry holding copies of the four lists, with no material.
    std::shared_ptr<scene::Geometry> toGeometry() const;
};

// The nine numbers of a lofted body shell.
struct ShellProfile {
    double height = 0;  // H
    double offsetY = 0; // Y0: height of the middle ring
    double widthBottom = 0, widthMiddle = 0, widthTop = 0;
    double depthBottom = 0, depthMiddle = 0, depthTop = 0;
};

// The profiles of the garments built on a body shell (tshirt, hoodie, bomber/jacket, boxer).
ShellProfile tshirtProfile();
ShellProfile hoodieProfile();
ShellProfile jacketProfile();
ShellProfile boxerProfile();

// Mesh generators. The *MeshData forms return the arrays; the create* forms return them as
// a renderer geometry, as the scene builder uses them.
MeshData bodyShellMeshData(const ShellProfile& profile);
MeshData sleeveMeshData(bool isLeft, double length, double topRadius, double bottomRadius);
MeshData legMeshData(double length, bool isShorts);
MeshData hoodMeshData();
MeshData pocketMeshData();

std::shared_ptr<scene::Geometry> createBodyShellMesh(const ShellProfile& profile);
std::shared_ptr<scene::Geometry> createSleeveMesh(bool isLeft, double length, double topRadius, double bottomRadius);
std::shared_ptr<scene::Geometry> createLegMesh(double length, bool isShorts);
std::shared_ptr<scene::Geometry> createHoodMesh();
std::shared_ptr<scene::Geometry> createPocketMesh();

// The fabric material: physically based, double-sided, diffuse from the loose PNG file of
// that name, else the compiled-in asset of that name, else opaque grey 0.12; the shared
// normal map "fabric_normal" at intensity 0.45 when its file is present.
std::shared_ptr<scene::Material> createMaterial(const QString& textureName, double roughness = 0.85,
                                                double metalness = 0);
std::shared_ptr<scene::Material> createMaterial(const ResourceLocator& resources, const QString& textureName,
                                                double roughness = 0.85, double metalness = 0);

// The texture a scene uses: the requested name (even an empty one), else the product's
// texture3DName, else its imageName.
QString sceneTextureName(const std::optional<QString>& requested, const Product& product);

// The whole scene of a product: "GarmentRoot" with the garment's parts, then the contact
// shadow. Resources come from ResourceLocator::current() unless given.
std::unique_ptr<scene::Scene> createScene(const Product& product,
                                          const std::optional<QString>& textureName = std::nullopt);
std::unique_ptr<scene::Scene> createScene(const Product& product, const std::optional<QString>& textureName,
                                          const ResourceLocator& resources);

// Height of the contact shadow plane under a garment of this type.
double contactShadowHeight(GarmentType type);

// The accessory builders: each adds its parts, in order, as children of `into`.
void buildFootwearNode(scene::Node& into, const QString& textureName, bool isSlide);
void buildBagNode(scene::Node& into, const QString& textureName);
void buildBeltNode(scene::Node& into, const QString& textureName);
void buildFootwearNode(scene::Node& into, const QString& textureName, bool isSlide, const ResourceLocator& resources);
void buildBagNode(scene::Node& into, const QString& textureName, const ResourceLocator& resources);
void buildBeltNode(scene::Node& into, const QString& textureName, const ResourceLocator& resources);

// Decoded texture images, kept by file path, size and modification time so that a file
// is decoded once however many materials use it. Results are the same with it off.
namespace TextureImageCache {
void setEnabled(bool enabled);
bool isEnabled();
void clear();
} // namespace TextureImageCache

} // namespace Kestvane3DGeometryEngine
