/*
 * Assembles a garment as a small node tree of generated meshes and primitives. createScene()
 * classifies the product, settles one texture name and runs the builder for that type, which
 * places its parts under GarmentRoot; the contact shadow is added beside that root. Parts pass
 * through addPart(), which joins geometry, material and transform in one node and gives the node
 * to its parent. Fabric parts get a new textured material from the resources, while trims such as
 * zips and buckles get a plain grey one.
 */
#include "GarmentEngine.h"

#include "ResourceLocator.h"

#include <numbers>

namespace Kestvane3DGeometryEngine {

namespace {

using scene::Geometry;
using scene::Node;
using scene::Vec3;

constexpr double pi = std::numbers::pi;

// Adds one part: a named node holding `geometry` with its own material.
Node* addPart(Node& parent, const QString& name, std::shared_ptr<Geometry> geometry,
              std::shared_ptr<scene::Material> material, Vec3 position = {}, Vec3 eulerAngles = {},
              Vec3 scale = {1, 1, 1})
{
    auto node = std::make_unique<Node>(name);
    // The material is stored on the geometry, not the node, so a part needs a geometry of its own:
    // with a shared one, the last material set would replace the earlier one on both parts.
    geometry->firstMaterial = std::move(material);
    node->geometry = std::move(geometry);
    node->position = position;
    node->eulerAngles = eulerAngles;
    node->scale = scale;
    return parent.addChild(std::move(node));
}

// A plain, untextured material: renderer's default lighting, single-sided, an opaque sRGB grey.
std::shared_ptr<scene::Material> trimMaterial(double whiteLevel, std::optional<double> metalness, double roughness)
{
    auto material = std::make_shared<scene::Material>();
    material->diffuseColor = QColor::fromRgbF(whiteLevel, whiteLevel, whiteLevel, 1);
    material->diffuseSource = scene::DiffuseSource::Colour;
    // Without a value the material keeps its default metalness, as for the shoe sole and the bag
    // strap. whiteLevel must lie within 0 to 1, the range fromRgbF accepts.
    if (metalness)
        material->metalness = *metalness;
    material->roughness = roughness;
    return material;
}

// Builds the parts of one garment into its root, each with a fresh fabric material.
class PartBuilder {
public:
    PartBuilder(Node& root, const QString& textureName, const ResourceLocator& resources)
        : m_root(root)
        , m_textureName(textureName)
        , m_resources(resources)
    {
    }

    // Fabric is fixed at metalness 0; only roughness varies between parts.
    std::shared_ptr<scene::Material> fabric(double roughness) const
    {
        return createMaterial(m_resources, m_textureName, roughness, 0);
    }

    Node* add(const QString& name, std::shared_ptr<Geometry> geometry, double roughness, Vec3 position = {},
              Vec3 eulerAngles = {}, Vec3 scale = {1, 1, 1})
    {
        return addPart(m_root, name, std::move(geometry), fabric(roughness), position, eulerAngles, scale);
    }

    // Takes a finished material in place of a roughness, for parts that must not wear the
    // product's texture.
    Node* addTrim(const QString& name, std::shared_ptr<Geometry> geometry, std::shared_ptr<scene::Material> trim,
                  Vec3 position = {}, Vec3 eulerAngles = {}, Vec3 scale = {1, 1, 1})
    {
        return addPart(m_root, name, std::move(geometry), std::move(trim), position, eulerAngles, scale);
    }

private:
    // Root and resources are held by reference and must outlive the builder; the texture name is a
    // copy.
    Node& m_root;
    QString m_textureName;
    const ResourceLocator& m_resources;
};

// The sleeves mirror each other: the left one sits at negative x with a negative z turn, the right
// one has both signs reversed. Angles are in radians, so 0.45 is about 26 degrees. Changing one
// sleeve means changing the other, and isLeft must agree with the side.
void buildTShirt(PartBuilder& parts)
{
    parts.add(QStringLiteral("body"), createBodyShellMesh(tshirtProfile()), 0.85);
    parts.add(QStringLiteral("leftSleeve"), createSleeveMesh(true, 0.72, 0.36, 0.3), 0.85, {-0.92, 0.58, 0},
              {0, 0, -0.45});
    parts.add(QStringLiteral("rightSleeve"), createSleeveMesh(false, 0.72, 0.36, 0.3), 0.85, {0.92, 0.58, 0},
              {0, 0, 0.45});
    parts.add(QStringLiteral("collar"), Geometry::torus(0.28, 0.038, 32, 16), 0.9, {0, 0.8, 0.02}, {0.2, 0, 0});
}

void buildHoodie(PartBuilder& parts)
{
    parts.add(QStringLiteral("body"), createBodyShellMesh(hoodieProfile()), 0.88);
    parts.add(QStringLiteral("leftSleeve"), createSleeveMesh(true, 0.82, 0.38, 0.28), 0.88, {-0.95, 0.58, 0},
              {0, 0, -0.46});
    parts.add(QStringLiteral("rightSleeve"), createSleeveMesh(false, 0.82, 0.38, 0.28), 0.88, {0.95, 0.58, 0},
              {0, 0, 0.46});
    parts.add(QStringLiteral("hood"), createHoodMesh(), 0.88, {0, 0.82, -0.08});
    parts.add(QStringLiteral("kangarooPocket"), createPocketMesh(), 0.88, {0, -0.38, 0.28});
    // Uneven scaling turns the round cylinder into an oval band that is wider than deep: 0.62 ×
    // 1.25 = 0.775 half-width in x against 0.62 × 0.82 = 0.508 in z.
    parts.add(QStringLiteral("hemRib"), Geometry::cylinder(0.62, 0.14, 32), 0.92, {0, -0.92, 0}, {}, {1.25, 1, 0.82});
}

// Serves both bomber and jacket.
void buildJacket(PartBuilder& parts)
{
    parts.add(QStringLiteral("body"), createBodyShellMesh(jacketProfile()), 0.6);
    parts.add(QStringLiteral("leftSleeve"), createSleeveMesh(true, 0.8, 0.4, 0.28), 0.6, {-0.98, 0.55, 0},
              {0, 0, -0.48});
    // Turned by the same -0.48 as the left sleeve so that it lies along it; the two angles have to
    // change together. The pocket hangs from the garment root, not the sleeve, so moving the
    // sleeve does not carry it along.
    parts.add(QStringLiteral("sleevePocket"), Geometry::box(0.16, 0.22, 0.06, 0.02), 0.55, {-1.22, 0.35, 0.06},
              {0, 0, -0.48});
    parts.add(QStringLiteral("rightSleeve"), createSleeveMesh(false, 0.8, 0.4, 0.28), 0.6, {0.98, 0.55, 0},
              {0, 0, 0.48});
    // With a depth of 0.03 around z = 0.31, the strip reaches from 0.295 to 0.325.
    parts.addTrim(QStringLiteral("zip"), Geometry::box(0.035, 1.6, 0.03, 0.01), trimMaterial(0.85, 0.95, 0.2),
                  {0, -0.05, 0.31});
    parts.add(QStringLiteral("collar"), Geometry::torus(0.3, 0.05), 0.85, {0, 0.78, 0});
}

void buildTrousers(PartBuilder& parts, bool isShorts)
{
    // Height of the waistband, from which the legs and side pockets are placed, so changing it
    // moves the whole garment.
    const double waist = isShorts ? 0.2 : 0.6;
    const double legLength = isShorts ? 0.75 : 1.7;
    parts.add(QStringLiteral("waistband"), Geometry::cylinder(0.52, 0.16, 32), 0.85, {0, waist, 0}, {},
              {1.35, 1, 0.85});
    // The leg node sits half a leg length below the waist: 0.6 - 1.7 / 2 = -0.25 for long
    // trousers, 0.2 - 0.75 / 2 = -0.175 for shorts. A new length therefore shifts the leg as well
    // as resizing it.
    parts.add(QStringLiteral("leftLeg"), createLegMesh(legLength, isShorts), 0.85, {-0.35, waist - legLength / 2, 0});
    parts.add(QStringLiteral("rightLeg"), createLegMesh(legLength, isShorts), 0.85, {0.35, waist - legLength / 2, 0});
    // Side pockets belong to the long cut only; their centres are at 0.6 - 0.55 = 0.05.
    if (!isShorts) {
        parts.add(QStringLiteral("leftSidePocket"), Geometry::box(0.12, 0.38, 0.24, 0.03), 0.85,
                  {-0.7, waist - 0.55, 0});
        parts.add(QStringLiteral("rightSidePocket"), Geometry::box(0.12, 0.38, 0.24, 0.03), 0.85,
                  {0.7, waist - 0.55, 0});
    }
}

void buildSocks(PartBuilder& parts)
{
    // The shaft ends at 0.25 - 0.95 / 2 = -0.225, almost exactly at the heel's centre of -0.22.
    // Both have radius 0.24, so the sphere rounds off the tube without a step.
    parts.add(QStringLiteral("shaft"), Geometry::cylinder(0.24, 0.95, 28), 0.9, {0, 0.25, 0});
    parts.add(QStringLiteral("heel"), Geometry::sphere(0.24), 0.9, {0, -0.22, 0});
    // A quarter turn about x points the foot forward along z.
    parts.add(QStringLiteral("foot"), Geometry::cylinder(0.22, 0.7), 0.9, {0, -0.24, 0.32}, {pi / 2, 0, 0});
}

void buildCap(PartBuilder& parts)
{
    parts.add(QStringLiteral("crown"), Geometry::sphere(0.54, 32), 0.8, {0, 0.06, 0}, {}, {1, 0.88, 1.05});
    // The positive turn about x dips the front edge of the brim, and the offset of 0.32 in z
    // pushes it out in front of the crown.
    parts.add(QStringLiteral("brim"), Geometry::cylinder(0.62, 0.04), 0.8, {0, -0.15, 0.32}, {0.28, 0, 0},
              {0.85, 1, 0.75});
    // The flattened crown tops out at 0.06 + 0.54 × 0.88 = 0.535 and the button at 0.52 + 0.04 =
    // 0.56, so about 0.025 of it shows. A change to the crown's scale or height needs a new button
    // height.
    parts.add(QStringLiteral("button"), Geometry::sphere(0.04), 0.8, {0, 0.52, 0});
}

void buildSkullcap(PartBuilder& parts)
{
    // Stretched upwards where the cap's crown is flattened: 0.58 × 1.15 = 0.667 from centre to
    // top, against 0.475 for the cap.
    parts.add(QStringLiteral("crown"), Geometry::sphere(0.58, 32), 0.92, {0, 0.08, 0}, {}, {0.95, 1.15, 0.95});
    parts.add(QStringLiteral("cuff"), Geometry::torus(0.56, 0.09), 0.95, {0, -0.22, 0});
}

// One shell makes the whole garment, so its shape is changed in boxerProfile().
void buildBoxer(PartBuilder& parts)
{
    parts.add(QStringLiteral("body"), createBodyShellMesh(boxerProfile()), 0.85);
}

// A soft dark patch under the garment: drawn over the floor of the view but never hiding it.
std::unique_ptr<Node> contactShadow(GarmentType type)
{
    auto material = std::make_shared<scene::Material>();
    material->diffuseColor = QColor::fromRgbF(0, 0, 0, 0.35);
    material->diffuseSource = scene::DiffuseSource::Colour;
    material->doubleSided = false;
    // Without depth writes the translucent plane cannot block what is drawn after it; depth reads
    // stay on so that nearer parts still cover it.
    material->writesToDepthBuffer = false;
    material->readsFromDepthBuffer = true;
    auto plane = Geometry::plane(1.8, 1.1, 0.5);
    plane->firstMaterial = std::move(material);

    auto node = std::make_unique<Node>(QStringLiteral("ContactShadow"));
    node->geometry = std::move(plane);
    node->position = {0, contactShadowHeight(type), 0};
    node->eulerAngles = {-pi / 2, 0, 0}; // flat in the xz-plane, facing up
    return node;
}

} // namespace

// These heights are set by hand to suit the builders and do not follow the geometry. The shoe's
// sole, for example, ends at -0.32 - 0.26 / 2 = -0.45, exactly the footwear value, so lowering the
// sole means lowering this too.
double contactShadowHeight(GarmentType type)
{
    switch (type) {
    case GarmentType::tshirt:
    case GarmentType::hoodie:
    case GarmentType::bomber:
    case GarmentType::jacket:
        return -1.15;
    case GarmentType::cargo:
    case GarmentType::sweatpant:
        return -1.35;
    case GarmentType::shorts:
        return -0.85;
    case GarmentType::footwear:
    case GarmentType::slides:
        return -0.45;
    case GarmentType::crossbody:
        return -0.75;
    case GarmentType::cap:
    case GarmentType::skullcap:
        return -0.65;
    case GarmentType::socks:
    case GarmentType::belt:
    case GarmentType::boxer:
        return -1.15;
    }
    // Reached only by a value outside the enumerators, since the cases above cover them all.
    return -1.15;
}

void buildFootwearNode(Node& into, const QString& textureName, bool isSlide, const ResourceLocator& resources)
{
    PartBuilder parts(into, textureName, resources);
    // A slide is just footbed and strap, both in fabric; the early return keeps the shoe parts
    // out.
    if (isSlide) {
        parts.add(QStringLiteral("footbed"), Geometry::box(0.72, 0.16, 1.55, 0.08), 0.8, {0, -0.35, 0});
        parts.add(QStringLiteral("strap"), Geometry::torus(0.42, 0.1), 0.8, {0, -0.22, 0.05}, {}, {0.85, 0.65, 1.25});
        return;
    }
    parts.addTrim(QStringLiteral("sole"), Geometry::box(0.75, 0.26, 1.65, 0.1), trimMaterial(0.15, std::nullopt, 0.85),
                  {0, -0.32, 0});
    // Reaches down to 0.02 - 0.55 / 2 = -0.255, below the sole's top at -0.19, so the two overlap
    // and leave no gap.
    parts.add(QStringLiteral("upper"), Geometry::box(0.68, 0.55, 1.5, 0.14), 0.75, {0, 0.02, -0.05}, {}, {1, 1, 0.95});
    parts.add(QStringLiteral("collar"), Geometry::torus(0.24, 0.06), 0.85, {0, 0.32, -0.25}, {0.25, 0, 0});
}

void buildBagNode(Node& into, const QString& textureName, const ResourceLocator& resources)
{
    PartBuilder parts(into, textureName, resources);
    parts.add(QStringLiteral("body"), Geometry::box(1.25, 0.75, 0.45, 0.1), 0.7, {0, -0.15, 0});
    // On the body's front face (0.225 in front of its centre), 0.01 proud of it.
    parts.addTrim(QStringLiteral("zipStrip"), Geometry::box(1.05, 0.035, 0.03, 0.01), trimMaterial(0.8, 0.9, 0.25),
                  {0, 0.06, 0.235});
    parts.addTrim(QStringLiteral("strap"), Geometry::torus(0.95, 0.04), trimMaterial(0.12, std::nullopt, 0.85),
                  {0, 0.1, 0}, {0.35, 0.45, 0}, {1.2, 0.9, 0.6});
}

void buildBeltNode(Node& into, const QString& textureName, const ResourceLocator& resources)
{
    PartBuilder parts(into, textureName, resources);
    // The y scale of 0.35 flattens the tube into a low band, while 1.2 in x makes the loop oval.
    parts.add(QStringLiteral("strapLoop"), Geometry::torus(0.65, 0.05, 36, 16), 0.75, {}, {}, {1.2, 0.35, 1});
    // The loop's front reaches z = 0.65 + 0.05 = 0.70. The buckle spans 0.64 to 0.72, so it wraps
    // that point and stands out by 0.02.
    parts.addTrim(QStringLiteral("buckle"), Geometry::box(0.22, 0.16, 0.08, 0.02), trimMaterial(0.85, 0.95, 0.15),
                  {0, 0, 0.68});
}

void buildFootwearNode(Node& into, const QString& textureName, bool isSlide)
{
    // The locator is looked up at the time of the call, as in the other overloads without a
    // resources argument.
    buildFootwearNode(into, textureName, isSlide, ResourceLocator::current());
}

void buildBagNode(Node& into, const QString& textureName)
{
    buildBagNode(into, textureName, ResourceLocator::current());
}

void buildBeltNode(Node& into, const QString& textureName)
{
    buildBeltNode(into, textureName, ResourceLocator::current());
}

std::unique_ptr<scene::Scene> createScene(const Product& product, const std::optional<QString>& textureName)
{
    return createScene(product, textureName, ResourceLocator::current());
}

std::unique_ptr<scene::Scene> createScene(const Product& product, const std::optional<QString>& requestedTexture,
                                          const ResourceLocator& resources)
{
    auto result = std::make_unique<scene::Scene>();
    auto garmentRoot = std::make_unique<Node>(QStringLiteral("GarmentRoot"));
    const GarmentType type = garmentType(product);
    const QString texture = sceneTextureName(requestedTexture, product);

    PartBuilder parts(*garmentRoot, texture, resources);
    // Has no default, so compilers that check enum switches can point out a new garment type
    // without a builder. The accessory builders take the bare node and create their own
    // PartBuilder on the same root.
    switch (type) {
    case GarmentType::tshirt: buildTShirt(parts); break;
    case GarmentType::hoodie: buildHoodie(parts); break;
    case GarmentType::bomber:
    case GarmentType::jacket: buildJacket(parts); break;
    case GarmentType::cargo:
    case GarmentType::sweatpant: buildTrousers(parts, false); break;
    case GarmentType::shorts: buildTrousers(parts, true); break;
    case GarmentType::footwear: buildFootwearNode(*garmentRoot, texture, false, resources); break;
    case GarmentType::slides: buildFootwearNode(*garmentRoot, texture, true, resources); break;
    case GarmentType::crossbody: buildBagNode(*garmentRoot, texture, resources); break;
    case GarmentType::belt: buildBeltNode(*garmentRoot, texture, resources); break;
    case GarmentType::socks: buildSocks(parts); break;
    case GarmentType::cap: buildCap(parts); break;
    case GarmentType::skullcap: buildSkullcap(parts); break;
    case GarmentType::boxer: buildBoxer(parts); break;
    }

    // Moves only the pointer and leaves garmentRoot null, so the parts must be in place before
    // this line.
    result->root.addChild(std::move(garmentRoot));
    // A sibling of GarmentRoot, not a child, so a transform on the garment's root leaves the
    // shadow flat and in place.
    result->root.addChild(contactShadow(type));
    return result;
}

} // namespace Kestvane3DGeometryEngine
