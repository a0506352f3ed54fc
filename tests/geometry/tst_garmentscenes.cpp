/*
 * Builds whole scenes with createScene() and checks the node tree against a table with one row per
 * garment type. describe() turns each part into a line of text, so name, shape, placement and
 * material are compared in one go and a failure shows readable text. The scene root holds
 * GarmentRoot, whose children are the parts in a fixed order, and after it the contact shadow. The
 * later tests look parts up by name and check details that the text leaves out, such as segment
 * counts, vertex arrays and the order of rotations.
 */
#include "GarmentEngine.h"
#include "ProductsData.h"
#include "ResourceLocator.h"

#include <QtTest>

#include <cmath>

using namespace Kestvane3DGeometryEngine;
using scene::GeometryKind;
using scene::Node;

namespace {

// With texture3DName set, a scene built without a requested texture takes tex_loose, which the
// fixture folder has.
Product product(const QString& name, const QString& category)
{
    Product::Options options;
    options.texture3DName = QStringLiteral("tex_loose");
    return Product(name, 10, category, QStringLiteral("image"), QStringLiteral("tshirt.fill"), QString(), options);
}

ResourceLocator fixtures()
{
    // The empty asset prefix leaves the loose folder as the only source, so a name missing there
    // has to end in the fallback colour.
    return ResourceLocator(QFINDTESTDATA("fixtures/loose"), QString());
}

QString kindName(GeometryKind kind)
{
    // There is no default case, so the compiler can warn when GeometryKind gains a value. The
    // empty string at the end is for such a value.
    switch (kind) {
    case GeometryKind::Mesh: return "mesh";
    case GeometryKind::Box: return "box";
    case GeometryKind::Cylinder: return "cylinder";
    case GeometryKind::Sphere: return "sphere";
    case GeometryKind::Torus: return "torus";
    case GeometryKind::Plane: return "plane";
    }
    return {};
}

QString number(double v)
{
    // Rounding residue and negative zero are printed as a plain 0, so they cannot upset the text
    // comparison. Six significant digits turn π/2 into 1.5708, as the socks row expects.
    return QString::number(std::abs(v) < 1e-12 ? 0.0 : v, 'g', 6);
}

// "name kind position euler scale material" with the material as "m(r)" for a fabric and
// "trim(white, metalness, roughness)" for a plain one.
QString describe(const Node& part)
{
    // The node must have a geometry with a material, since both are dereferenced without a check.
    // GarmentRoot itself must not be passed in.
    const auto& m = *part.geometry->firstMaterial;
    // The lighting model tells fabric from trim. The trim's red channel gets only three digits
    // because QColor stores 16 bits per channel: 0.85 comes back as about 0.850004, which six
    // digits would show.
    const QString material = m.lightingModel == scene::LightingModel::PhysicallyBased
                                 ? QStringLiteral("m(%1)").arg(number(m.roughness))
                                 : QStringLiteral("trim(%1,%2,%3)")
                                       .arg(QString::number(m.diffuseColor.redF(), 'g', 3), number(m.metalness), number(m.roughness));
    const auto v = [](const scene::Vec3& p) { return QStringLiteral("(%1,%2,%3)").arg(number(p.x), number(p.y), number(p.z)); };
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(part.name, kindName(part.geometry->kind), v(part.position), v(part.eulerAngles), v(part.scale), material);
}

} // namespace

class GarmentScenesTest : public QObject {
    Q_OBJECT

private slots:
    void partsInTableOrder_data()
    {
        QTest::addColumn<Product>("garment");
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<double>("shadowHeight");
        // The expected lines follow the format of describe(), with angles in radians. The sleeves
        // mirror each other: x and the turn about z change sign, the rest is equal.
        QTest::newRow("tshirt") << product("Graphic Tee", "TOPS")
                                << QStringList{"body mesh (0,0,0) (0,0,0) (1,1,1) m(0.85)",
                                               "leftSleeve mesh (-0.92,0.58,0) (0,0,-0.45) (1,1,1) m(0.85)",
                                               "rightSleeve mesh (0.92,0.58,0) (0,0,0.45) (1,1,1) m(0.85)",
                                               "collar torus (0,0.8,0.02) (0.2,0,0) (1,1,1) m(0.9)"}
                                << -1.15;
        // The hem rib is a round cylinder scaled to 1.25 in x and 0.82 in z, which makes it oval.
        QTest::newRow("hoodie") << product("Zip Hoodie", "HOODIES")
                                << QStringList{"body mesh (0,0,0) (0,0,0) (1,1,1) m(0.88)",
                                               "leftSleeve mesh (-0.95,0.58,0) (0,0,-0.46) (1,1,1) m(0.88)",
                                               "rightSleeve mesh (0.95,0.58,0) (0,0,0.46) (1,1,1) m(0.88)",
                                               "hood mesh (0,0.82,-0.08) (0,0,0) (1,1,1) m(0.88)",
                                               "kangarooPocket mesh (0,-0.38,0.28) (0,0,0) (1,1,1) m(0.88)",
                                               "hemRib cylinder (0,-0.92,0) (0,0,0) (1.25,1,0.82) m(0.92)"}
                                << -1.15;
        // One list serves the jacket and the bomber, which are separate types with the same parts.
        // The sleeve pocket has the left sleeve's tilt of −0.48 so that it lies along that sleeve,
        // and it has no counterpart on the right.
        const QStringList jacket{"body mesh (0,0,0) (0,0,0) (1,1,1) m(0.6)",
                                 "leftSleeve mesh (-0.98,0.55,0) (0,0,-0.48) (1,1,1) m(0.6)",
                                 "sleevePocket box (-1.22,0.35,0.06) (0,0,-0.48) (1,1,1) m(0.55)",
                                 "rightSleeve mesh (0.98,0.55,0) (0,0,0.48) (1,1,1) m(0.6)",
                                 "zip box (0,-0.05,0.31) (0,0,0) (1,1,1) trim(0.85,0.95,0.2)",
                                 "collar torus (0,0.78,0) (0,0,0) (1,1,1) m(0.85)"};
        QTest::newRow("jacket") << product("Shell Jacket", "OUTERWEAR") << jacket << -1.15;
        QTest::newRow("bomber") << product("Flight Bomber", "OUTERWEAR") << jacket << -1.15;
        // Shared by cargo and sweatpant. Their shadow lies at −1.35, deeper than in the other
        // rows.
        const QStringList trousers{"waistband cylinder (0,0.6,0) (0,0,0) (1.35,1,0.85) m(0.85)",
                                   "leftLeg mesh (-0.35,-0.25,0) (0,0,0) (1,1,1) m(0.85)",
                                   "rightLeg mesh (0.35,-0.25,0) (0,0,0) (1,1,1) m(0.85)",
                                   "leftSidePocket box (-0.7,0.05,0) (0,0,0) (1,1,1) m(0.85)",
                                   "rightSidePocket box (0.7,0.05,0) (0,0,0) (1,1,1) m(0.85)"};
        QTest::newRow("cargo") << product("Cargo Trouser", "BOTTOMS") << trousers << -1.35;
        QTest::newRow("sweatpant") << product("Sweatpant", "BOTTOMS") << trousers << -1.35;
        // The leg meshes are 0.75 long and centred on their nodes, so they run from −0.175 + 0.375
        // = 0.2, the height of the waistband, down to −0.55, which leaves room above the shadow at
        // −0.85.
        QTest::newRow("shorts") << product("Utility Shorts", "BOTTOMS")
                                << QStringList{"waistband cylinder (0,0.2,0) (0,0,0) (1.35,1,0.85) m(0.85)",
                                               "leftLeg mesh (-0.35,-0.175,0) (0,0,0) (1,1,1) m(0.85)",
                                               "rightLeg mesh (0.35,-0.175,0) (0,0,0) (1,1,1) m(0.85)"}
                                << -0.85;
        // The sole is trim while upper and collar are fabric, so this row goes through both
        // branches of the material check below.
        QTest::newRow("footwear") << product("Court Trainer", "FOOTWEAR")
                                  << QStringList{"sole box (0,-0.32,0) (0,0,0) (1,1,1) trim(0.15,0,0.85)",
                                                 "upper box (0,0.02,-0.05) (0,0,0) (1,1,0.95) m(0.75)",
                                                 "collar torus (0,0.32,-0.25) (0.25,0,0) (1,1,1) m(0.85)"}
                                  << -0.45;
        QTest::newRow("slides") << product("Pool Slides", "FOOTWEAR")
                                << QStringList{"footbed box (0,-0.35,0) (0,0,0) (1,1,1) m(0.8)",
                                               "strap torus (0,-0.22,0.05) (0,0,0) (0.85,0.65,1.25) m(0.8)"}
                                << -0.45;
        // Only the body wears the texture; zip strip and strap are trim. The strap is the one part
        // in the table turned about two axes, which is why bagStrapTurnsZThenYThenX() uses it.
        QTest::newRow("crossbody") << product("Sling", "BAGS")
                                   << QStringList{"body box (0,-0.15,0) (0,0,0) (1,1,1) m(0.7)",
                                                  "zipStrip box (0,0.06,0.235) (0,0,0) (1,1,1) trim(0.8,0.9,0.25)",
                                                  "strap torus (0,0.1,0) (0.35,0.45,0) (1.2,0.9,0.6) trim(0.12,0,0.85)"}
                                   << -0.75;
        QTest::newRow("belt") << product("Webbing Belt", "ACCESSORIES")
                              << QStringList{"strapLoop torus (0,0,0) (0,0,0) (1.2,0.35,1) m(0.75)",
                                             "buckle box (0,0,0.68) (0,0,0) (1,1,1) trim(0.85,0.95,0.15)"}
                              << -1.15;
        // The foot is turned by π/2 about x, which lays the upright cylinder along z.
        QTest::newRow("socks") << product("Crew Socks", "ACCESSORIES")
                               << QStringList{"shaft cylinder (0,0.25,0) (0,0,0) (1,1,1) m(0.9)",
                                              "heel sphere (0,-0.22,0) (0,0,0) (1,1,1) m(0.9)",
                                              "foot cylinder (0,-0.24,0.32) (1.5708,0,0) (1,1,1) m(0.9)"}
                               << -1.15;
        QTest::newRow("cap") << product("Six Panel Cap", "ACCESSORIES")
                             << QStringList{"crown sphere (0,0.06,0) (0,0,0) (1,0.88,1.05) m(0.8)",
                                            "brim cylinder (0,-0.15,0.32) (0.28,0,0) (0.85,1,0.75) m(0.8)",
                                            "button sphere (0,0.52,0) (0,0,0) (1,1,1) m(0.8)"}
                             << -0.65;
        // The crown is a sphere like the cap's, but stretched to 1.15 in y where the cap's is
        // flattened to 0.88.
        QTest::newRow("skullcap") << product("Knit Skullcap", "ACCESSORIES")
                                  << QStringList{"crown sphere (0,0.08,0) (0,0,0) (0.95,1.15,0.95) m(0.92)",
                                                 "cuff torus (0,-0.22,0) (0,0,0) (1,1,1) m(0.95)"}
                                  << -0.65;
        QTest::newRow("boxer") << product("Boxer Brief", "ACCESSORIES")
                               << QStringList{"body mesh (0,0,0) (0,0,0) (1,1,1) m(0.85)"} << -1.15;
    }
    void partsInTableOrder()
    {
        QFETCH(Product, garment);
        QFETCH(QStringList, parts);
        QFETCH(double, shadowHeight);
        // nullopt means that no texture is requested, so the product's own tex_loose is used.
        const auto scene = createScene(garment, std::nullopt, fixtures());

        // Exactly two root children: the garment, then its shadow.
        QCOMPARE(int(scene->root.children().size()), 2);
        const Node& root = *scene->root.children()[0];
        QCOMPARE(root.name, QStringLiteral("GarmentRoot"));
        QCOMPARE(root.position, scene::Vec3{});
        QCOMPARE(root.eulerAngles, scene::Vec3{});
        QCOMPARE(root.scale, (scene::Vec3{1, 1, 1}));
        // GarmentRoot only groups the parts. With no offset, turn or scale of its own, it leaves
        // the positions in the table as they are.
        QVERIFY(!root.geometry);

        QStringList actual;
        for (const auto& part : root.children())
            actual.append(describe(*part));
        // Comparing the whole lists checks number and order as well as the text of each part.
        QCOMPARE(actual, parts);

        // Each part has its own material object; fabrics wear the scene's texture.
        QSet<const scene::Material*> materials;
        for (const auto& part : root.children()) {
            QVERIFY(part->children().empty());
            const auto& material = *part->geometry->firstMaterial;
            materials.insert(&material);
            if (material.lightingModel == scene::LightingModel::PhysicallyBased) {
                QVERIFY(material.doubleSided);
                QCOMPARE(material.diffuseSource, scene::DiffuseSource::File);
                // Only the end of the path is compared, because the folder depends on where the
                // test data is found.
                QVERIFY(material.diffusePath.endsWith("/tex_loose.png"));
            } else {
                // Trim differs from fabric in more than its lighting model: it is single-sided,
                // has no images and is opaque.
                QVERIFY(!material.doubleSided);
                QVERIFY(material.diffuseImage.isNull() && material.normalMap.isNull());
                QCOMPARE(material.diffuseColor.alphaF(), 1.0f);
            }
        }
        // The set holds addresses, so it reaches the number of parts only if no two of them share
        // a material.
        QCOMPARE(materials.size(), qsizetype(root.children().size()));

        const Node& shadow = *scene->root.children()[1];
        QCOMPARE(shadow.position, (scene::Vec3{0, shadowHeight, 0}));
        // A plane faces +z before it is turned. A turn by −π/2 about x takes (0, 0, 1) to (0, 1,
        // 0).
        QCOMPARE(shadow.eulerAngles, (scene::Vec3{-M_PI / 2, 0, 0}));
        QCOMPARE(shadow.geometry->kind, GeometryKind::Plane);
        QCOMPARE(shadow.geometry->width, 1.8);
        QCOMPARE(shadow.geometry->height, 1.1);
        QCOMPARE(shadow.geometry->cornerRadius, 0.5);
        const auto& shade = *shadow.geometry->firstMaterial;
        // Stored alphas are 1/65535 apart, about 0.000015, so the tolerance of 0.0001 leaves ample
        // room.
        QVERIFY(std::abs(shade.diffuseColor.alphaF() - 0.35f) < 1e-4f); // 16 bits per channel
        QCOMPARE(shade.diffuseColor.redF(), 0.0f);
        // The shadow is translucent, so it must not write depth, or it could hide things drawn
        // after it. It still reads depth, so the garment covers it.
        QVERIFY(!shade.doubleSided && !shade.writesToDepthBuffer && shade.readsFromDepthBuffer);
        // Flat in the xz-plane, facing up.
        QVERIFY((shadow.rotation().rotatedVector({0, 0, 1}) - QVector3D(0, 1, 0)).length() < 1e-6f);
    }

    void primitiveTessellationCounts()
    {
        const auto scene = createScene(product("Graphic Tee", "TOPS"), std::nullopt, fixtures());
        // true makes the search go below the direct children. That is needed because the parts
        // hang under GarmentRoot, one level further down.
        const Node* collar = scene->root.childNode("collar", true);
        QVERIFY(collar);
        QCOMPARE(collar->geometry->ringSegmentCount, 32);
        QCOMPARE(collar->geometry->pipeSegmentCount, 16);
        QCOMPARE(collar->geometry->ringRadius, 0.28);
        QCOMPARE(collar->geometry->pipeRadius, 0.038);
        // With an empty category the name alone decides the type.
        const auto hoodie = createScene(product("Zip Hoodie", ""), std::nullopt, fixtures());
        QCOMPARE(hoodie->root.childNode("hemRib", true)->geometry->radialSegmentCount, 32);
        const auto cap = createScene(product("Cap", ""), std::nullopt, fixtures());
        QCOMPARE(cap->root.childNode("crown", true)->geometry->segmentCount, 32);
        const auto socks = createScene(product("Socks", ""), std::nullopt, fixtures());
        // Segment counts belong to the part, not to the kind of shape: this cylinder has 28 where
        // the hem rib has 32.
        QCOMPARE(socks->root.childNode("shaft", true)->geometry->radialSegmentCount, 28);
        const auto belt = createScene(product("Belt", ""), std::nullopt, fixtures());
        QCOMPARE(belt->root.childNode("strapLoop", true)->geometry->ringSegmentCount, 36);
    }

    void meshesMatchTheirGarment()
    {
        // Both sleeves are separate geometries with the same arrays; shorts legs have no bulge.
        const auto tee = createScene(product("Graphic Tee", "TOPS"), std::nullopt, fixtures());
        // left and right refer to the pointers inside the nodes, so tee has to stay alive as long
        // as they are used.
        const auto& left = tee->root.childNode("leftSleeve", true)->geometry;
        const auto& right = tee->root.childNode("rightSleeve", true)->geometry;
        // The sleeves must be two objects, since the material hangs on the geometry and each part
        // has its own.
        QVERIFY(left != right);
        QVERIFY(left->mesh.positions == right->mesh.positions);
        // The sleeve hangs down from its node's origin, so the y of its last vertex is minus the
        // length of 0.72.
        QCOMPARE(left->mesh.positions.back().y, -0.72);
        const auto shorts = createScene(product("Shorts", ""), std::nullopt, fixtures());
        // Exact equality with the generator's output shows that the scene passes a length of 0.75
        // and the shorts flag.
        QVERIFY(shorts->root.childNode("leftLeg", true)->geometry->mesh.positions == legMeshData(0.75, true).vertices);
        const auto body = createScene(product("Zip Hoodie", ""), std::nullopt, fixtures());
        QVERIFY(body->root.childNode("body", true)->geometry->mesh.positions ==
                bodyShellMeshData(hoodieProfile()).vertices);
    }

    void requestedTextureDressesEveryFabricPart()
    {
        // The product itself names tex_loose, which exists. A part that ignored the request would
        // therefore report File instead of Colour.
        const auto scene = createScene(product("Zip Hoodie", ""), QStringLiteral("tex_missing"), fixtures());
        scene->root.childNode("GarmentRoot", false)->visit([](const Node& node) {
            // The geometry is tested first because GarmentRoot has none. A hoodie has fabric parts
            // only, so there is no trim to leave out. A failing QCOMPARE returns from the lambda
            // alone, not from the test.
            if (node.geometry)
                QCOMPARE(node.geometry->firstMaterial->diffuseSource, scene::DiffuseSource::Colour);
        });
    }

    void bagStrapTurnsZThenYThenX()
    {
        const auto scene = createScene(product("Sling", "BAGS"), std::nullopt, fixtures());
        const Node* strap = scene->root.childNode("strap", true);
        QVERIFY(strap);
        // R = Rx(0.35) · Ry(0.45): x̂ goes to (cos .45, sin .35 · sin .45, −cos .35 · sin .45).
        const double a = 0.35, b = 0.45;
        // Ry takes x̂ to (cos b, 0, −sin b), and Rx then turns part of that z into y. In numbers
        // the result is about (0.900, 0.149, −0.409). The strap's z angle is 0, so that turn adds
        // nothing.
        const QVector3D expected(float(std::cos(b)), float(std::sin(a) * std::sin(b)), float(-std::cos(a) * std::sin(b)));
        const QVector3D turned = strap->rotation().rotatedVector({1, 0, 0});
        QVERIFY2((turned - expected).length() < 1e-6f, qPrintable(QStringLiteral("%1 %2 %3").arg(turned.x()).arg(turned.y()).arg(turned.z())));
        // The other order (y after x) would leave x̂'s y component at 0.
        const QQuaternion otherOrder = QQuaternion::fromAxisAndAngle(0, 1, 0, float(qRadiansToDegrees(b))) *
                                       QQuaternion::fromAxisAndAngle(1, 0, 0, float(qRadiansToDegrees(a)));
        // A turn about x first leaves x̂ where it is, and the turn about y then keeps it in the
        // xz-plane. The expected y of 0.149 is far from that 0, so the check above does tell the
        // two orders apart.
        QVERIFY(std::abs(otherOrder.rotatedVector({1, 0, 0}).y()) < 1e-6f);
        // The whole transform: translation · rotation · scale.
        const QVector3D point = strap->worldTransform().map(QVector3D(1, 0, 0));
        // The scale acts first and makes the point (1.2, 0, 0); then it is rotated and lifted by
        // 0.1. For y that gives 0.1 + 1.2 × 0.149, about 0.279.
        QVERIFY((point - (QVector3D(0, 0.1f, 0) + 1.2f * expected)).length() < 1e-5f);
    }

    void everyCatalogProductBuilds()
    {
        for (const Product& p : ProductsData::sampleProducts()) {
            // Catalogue textures need not be in the fixture folder, because a missing one gives
            // the fallback colour and the scene is still built.
            const auto scene = createScene(p, std::nullopt, fixtures());
            const Node* root = scene->root.childNode("GarmentRoot", false);
            // The pointer is tested before the children, so a missing GarmentRoot fails the check
            // instead of crashing it.
            QVERIFY(root && !root->children().empty());
            // Ties the shadow in the scene to the type that garmentType() finds for the same
            // product, so scene and classification cannot drift apart unnoticed.
            QCOMPARE(scene->root.children()[1]->position.y, contactShadowHeight(garmentType(p)));
        }
    }
};

// The scenes are built and inspected but never drawn, so no GUI application is needed.
QTEST_GUILESS_MAIN(GarmentScenesTest)
#include "tst_garmentscenes.moc"
