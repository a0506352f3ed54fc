/*
 * Checks a Coordinator through the two jobs it does here: update() pushes texture, yaw, pitch and
 * zoom into a scene, and a repeating tick adds to the yaw while the spin flag is on. The
 * Coordinator reads and writes yaw and flag through bindings onto members of the test object, so
 * the tests watch those members instead of asking the Coordinator. A fixture builds a small
 * garment scene with camera rig and lights, and a manual clock replaces real time, so ticks happen
 * when a test advances it. setupTimer() has to run before the clock is advanced, or nothing spins.
 */
#include "Coordinator.h"
#include "Scheduler.h"

#include <QtTest>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

std::shared_ptr<scene::Geometry> triangle()
{
    // The triangle lies in the z = 0 plane with its normals along +z, and each UV equals the
    // vertex's x and y.
    scene::MeshArrays mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
    mesh.indices = {0, 1, 2};
    return scene::Geometry::fromMesh(mesh);
}

std::shared_ptr<scene::Material> namedMaterial(const QString& name, double roughness)
{
    // The name is stored as the diffuse path and no image is read, so a test can tell from the
    // path which request made a material.
    auto material = std::make_shared<scene::Material>();
    material->diffusePath = name;
    material->roughness = roughness;
    return material;
}

// A garment with a body, a trim of its own roughness nested one level down, a plain group
// node, and the shadow outside "GarmentRoot".
struct GarmentFixture {
    // The three pointers below refer to nodes inside this scene, so they are valid for as long as
    // the fixture lives.
    scene::Scene scene;
    scene::Node* body = nullptr;
    scene::Node* trim = nullptr;
    scene::Node* shadow = nullptr;
    // Kept apart from the node so tests can compare pointers: the shadow must still hold this very
    // object after a swap, not just an equal one.
    std::shared_ptr<scene::Material> shadowMaterial = namedMaterial(QStringLiteral("shadow"), 1);

    GarmentFixture()
    {
        scene::Node* garment = scene.root.addChild(QStringLiteral("GarmentRoot"));
        body = garment->addChild(QStringLiteral("body"));
        body->geometry = triangle();
        body->geometry->firstMaterial = namedMaterial(QStringLiteral("old"), 0.88);
        // The group carries no geometry, so a texture swap has to step over it and still go on to
        // the trim below.
        scene::Node* group = garment->addChild(QStringLiteral("group"));
        trim = group->addChild(QStringLiteral("trim"));
        trim->geometry = triangle();
        trim->geometry->firstMaterial = namedMaterial(QStringLiteral("zip"), 0.2);
        shadow = scene.root.addChild(QStringLiteral("shadow"));
        shadow->geometry = triangle();
        shadow->geometry->firstMaterial = shadowMaterial;
        // Adds the nodes looked up later as OrbitRoot, PitchGimbal and MainCamera, plus the four
        // lights; 3.6 is the starting camera distance.
        addCameraRigAndLights(scene, 3.6f);
    }
};

} // namespace

class CoordinatorTest : public QObject {
    Q_OBJECT

    float yaw = 0;
    bool spinning = true;
    int materialsMade = 0;

    // The callbacks capture this, so a coordinator must not outlive the test object. Values set by
    // a test between ticks are seen at the next tick, because the bindings read the members
    // afresh.
    std::unique_ptr<Coordinator> makeCoordinator()
    {
        return std::make_unique<Coordinator>(ValueBinding<float>{[this] { return yaw; }, [this](float v) { yaw = v; }},
                                             ValueBinding<bool>{[this] { return spinning; },
                                                                [this](bool v) { spinning = v; }},
                                             [this](const QString& name) {
                                                 // Counting the calls shows whether a swap built one
                                                 // material for the whole garment or several, and
                                                 // whether a repeated name built another.
                                                 ++materialsMade;
                                                 return namedMaterial(name, 0.85);
                                             });
    }

private slots:
    // Qt Test runs this before each test function and each data row. All tests share one object,
    // so without the reset a yaw or count would leak into the next test.
    void init()
    {
        yaw = 0;
        spinning = true;
        materialsMade = 0;
    }

    void textureSwapSharesOneMaterial()
    {
        GarmentFixture fixture;
        auto coordinator = makeCoordinator();
        // The arguments after the texture are yaw, pitch and zoom, as the angle test below
        // confirms.
        SceneChanges changes = coordinator->update(&fixture.scene, Product(), "tex_a", 0, 0, 3.6f, true);
        QVERIFY(changes.materials);
        QCOMPARE(materialsMade, 1);
        QCOMPARE(coordinator->currentTexture(), QStringLiteral("tex_a"));
        const auto material = fixture.body->geometry->firstMaterial;
        QCOMPARE(material->diffusePath, QStringLiteral("tex_a"));
        // 0.85 comes from the factory, so the body's former 0.88 and the trim's 0.2 are both gone:
        // the material is replaced, not edited.
        QCOMPARE(material->roughness, 0.85);
        QCOMPARE(fixture.trim->geometry->firstMaterial, material); // trims included
        // The shadow hangs beside GarmentRoot, not under it, which keeps it out of the swap.
        QCOMPARE(fixture.shadow->geometry->firstMaterial, fixture.shadowMaterial);

        // The same name again rebuilds nothing.
        changes = coordinator->update(&fixture.scene, Product(), "tex_a", 0.5f, 0, 3.6f, true);
        // The yaw went from 0 to 0.5 in this call, so a changed angle alone must not report or
        // cause a material change.
        QVERIFY(!changes.materials);
        QCOMPARE(materialsMade, 1);
        QCOMPARE(fixture.body->geometry->firstMaterial, material);

        coordinator->update(&fixture.scene, Product(), "tex_b", 0.5f, 0, 3.6f, true);
        QCOMPARE(materialsMade, 2);
        QCOMPARE(fixture.trim->geometry->firstMaterial->diffusePath, QStringLiteral("tex_b"));
        QCOMPARE(fixture.shadow->geometry->firstMaterial, fixture.shadowMaterial);
    }

    void emptyFirstTextureSwapsNothing()
    {
        GarmentFixture fixture;
        auto coordinator = makeCoordinator();
        // An empty name must not reach the factory, and the garment keeps the material it came
        // with.
        coordinator->update(&fixture.scene, Product(), QString(), 0, 0, 3.6f, true);
        QCOMPARE(materialsMade, 0);
        QCOMPARE(fixture.body->geometry->firstMaterial->diffusePath, QStringLiteral("old"));
    }

    void missingNodesAreSkipped()
    {
        scene::Scene bare;
        auto coordinator = makeCoordinator();
        const SceneChanges changes = coordinator->update(&bare, Product(), "tex_a", 1, 0.2f, 3, true);
        QVERIFY(!changes.materials && !changes.transforms);
        QCOMPARE(materialsMade, 0);
        // The name is recorded even though no node could take a material, whereas the call with a
        // null scene below returns before recording tex_b.
        QCOMPARE(coordinator->currentTexture(), QStringLiteral("tex_a"));
        coordinator->update(nullptr, Product(), "tex_b", 1, 0.2f, 3, true); // no scene: nothing at all
        QCOMPARE(coordinator->currentTexture(), QStringLiteral("tex_a"));
    }

    void anglesAndZoomGoToTheirNodes()
    {
        GarmentFixture fixture;
        // The false flag limits the search to direct children, so this also requires OrbitRoot to
        // sit right under the scene root; the other two are searched for in depth.
        scene::Node* orbit = fixture.scene.root.childNode("OrbitRoot", false);
        scene::Node* gimbal = fixture.scene.root.childNode("PitchGimbal", true);
        scene::Node* camera = fixture.scene.root.childNode("MainCamera", true);
        orbit->eulerAngles.x = 0.1; // other components stay as they are
        gimbal->eulerAngles.z = 0.2;
        auto coordinator = makeCoordinator();
        coordinator->update(&fixture.scene, Product(), QString(), 1.25f, -0.3f, 2.5f, true);
        QCOMPARE(orbit->eulerAngles, (scene::Vec3{0.1, 1.25, 0}));
        // The f suffix matters: -0.3f widened to double differs from the double -0.3, while 1.25
        // and 2.5 are exact in both types.
        QCOMPARE(gimbal->eulerAngles, (scene::Vec3{-0.3f, 0, 0.2}));
        QCOMPARE(camera->position, (scene::Vec3{0, 0, 2.5}));
        QCOMPARE(camera->camera->fieldOfViewDegrees, 38.0);
    }

    // The expected points follow x = zoom·cos(pitch)·sin(yaw), y = -zoom·sin(pitch), z =
    // zoom·cos(pitch)·cos(yaw). For yaw π/4, pitch 0.18 and zoom 3.6 that is about (2.50, -0.64,
    // 2.50).
    void cameraWorldPosition_data()
    {
        QTest::addColumn<float>("yawAngle");
        QTest::addColumn<float>("pitch");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<QVector3D>("expected");
        QTest::newRow("front") << 0.0f << 0.0f << 3.6f << QVector3D(0, 0, 3.6f);
        QTest::newRow("back") << float(kPi) << 0.0f << 3.6f << QVector3D(0, 0, -3.6f);
        QTest::newRow("side") << float(kPi / 2) << 0.0f << 3.6f << QVector3D(3.6f, 0, 0);
        // Negative pitch lifts the camera above the garment.
        QTest::newRow("above") << 0.0f << -0.5f << 2.0f
                               << QVector3D(0, 2 * std::sin(0.5f), 2 * std::cos(0.5f));
        QTest::newRow("angled") << float(kPi / 4) << 0.18f << 3.6f
                                << QVector3D(3.6f * std::cos(0.18f) * std::sin(float(kPi / 4)), -3.6f * std::sin(0.18f),
                                             3.6f * std::cos(0.18f) * std::cos(float(kPi / 4)));
    }
    void cameraWorldPosition()
    {
        QFETCH(float, yawAngle);
        QFETCH(float, pitch);
        QFETCH(float, zoom);
        QFETCH(QVector3D, expected);
        GarmentFixture fixture;
        auto coordinator = makeCoordinator();
        coordinator->update(&fixture.scene, Product(), QString(), yawAngle, pitch, zoom, true);
        const scene::Node* camera = fixture.scene.root.childNode("MainCamera", true);
        // Mapping the zero vector yields the camera's own origin in world space, with orbit,
        // gimbal and camera offset all applied.
        const QVector3D position = camera->worldTransform().map(QVector3D());
        QVERIFY2((position - expected).length() < 1e-4, qPrintable(QString("%1 %2 %3").arg(position.x()).arg(position.y()).arg(position.z())));
        // It looks at the garment: its −z axis points at the origin.
        const QVector3D forward = camera->worldTransform().mapVector(QVector3D(0, 0, -1));
        // Two unit vectors that point in opposite directions add up to zero, so a short sum means
        // the camera faces the origin.
        QVERIFY((forward.normalized() + position.normalized()).length() < 1e-4);
    }

    void lightsOfTheViewport()
    {
        GarmentFixture fixture;
        QList<const scene::Node*> lights;
        fixture.scene.root.visit([&](const scene::Node& node) {
            if (node.light)
                lights << &node;
        });
        QCOMPARE(lights.size(), 4);
        // Both tables are in the order in which visit() meets the lights, so reordering the rig
        // means reordering them too.
        const double intensities[] = {1000, 550, 850, 380};
        const double whites[] = {1.0, 0.95, 0.98, 0.85};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(lights[i]->light->intensity, intensities[i]);
            // A tolerance is needed because QColor stores its components as 16-bit integers, which
            // cannot hold 0.95 exactly.
            QVERIFY(std::abs(lights[i]->light->color.redF() - whites[i]) < 1e-3);
            // Hanging on the root instead of the orbit keeps the lights still while the camera
            // circles the garment.
            QCOMPARE(lights[i]->parent(), &fixture.scene.root);
        }
        QCOMPARE(lights[3]->light->type, scene::LightType::Ambient);
        for (int i = 0; i < 3; ++i) { // aimed at the origin
            const QVector3D position = lights[i]->position.toVector3D();
            const QVector3D forward = lights[i]->worldTransform().mapVector(QVector3D(0, 0, -1));
            QVERIFY((forward.normalized() + position.normalized()).length() < 1e-4);
        }
    }

    void spinsAtPointTwoOneRadiansPerSecond()
    {
        ManualScheduler clock;
        auto coordinator = makeCoordinator();
        coordinator->setupTimer(clock);
        clock.advance(std::chrono::milliseconds(1000));
        // One second is 60 steps of 0.0035, which makes 0.21. The tolerance is far below one step,
        // so a single tick too many or too few fails.
        QVERIFY2(std::abs(yaw - 0.21f) < 1e-5, qPrintable(QString::number(yaw, 'g', 9)));
        clock.advance(std::chrono::milliseconds(9000));
        // After 600 additions the float has gathered more rounding error, hence the wider
        // tolerance, still much smaller than a step.
        QVERIFY(std::abs(yaw - 2.1f) < 1e-4);

        spinning = false; // ticks that find the flag off add nothing
        clock.advance(std::chrono::milliseconds(2000));
        QVERIFY(std::abs(yaw - 2.1f) < 1e-4);
        spinning = true; // resumes from the current yaw, without catching up
        clock.advance(std::chrono::milliseconds(500));
        // Half a second adds 30 steps, 0.105. Catching up on the two paused seconds would have
        // added another 0.42.
        QVERIFY(std::abs(yaw - (2.1f + 0.105f)) < 1e-4);
    }

    void viewportsStartedApartTickTogether()
    {
        ManualScheduler clock;
        float otherYaw = 0;
        auto first = makeCoordinator();
        first->setupTimer(clock);
        clock.advance(std::chrono::milliseconds(7)); // between two ticks
        // This one has its own yaw, a flag fixed to true and a factory that returns null, which is
        // harmless as update() is not called on it.
        Coordinator second(ValueBinding<float>{[&] { return otherYaw; }, [&](float v) { otherYaw = v; }},
                           ValueBinding<bool>{[] { return true; }, [](bool) {}}, [](const QString&) { return nullptr; });
        second.setupTimer(clock);
        clock.advance(std::chrono::milliseconds(10)); // t = 17 ms: the first tick of both
        // Ticks counted from each start would put the second viewport's first one near 24 ms,
        // leaving otherYaw at 0 here. Both having one step shows they share the clock's grid.
        QCOMPARE(yaw, Coordinator::kSpinStep);
        QCOMPARE(otherYaw, Coordinator::kSpinStep);
        clock.advance(std::chrono::milliseconds(1000));
        QVERIFY(std::abs(otherYaw - 0.21f - Coordinator::kSpinStep) < 1e-5);
    }

    void stopsForGoodWhenTheViewGoesAway()
    {
        ManualScheduler clock;
        auto coordinator = makeCoordinator();
        coordinator->setupTimer(clock);
        clock.advance(std::chrono::milliseconds(100));
        const float before = yaw;
        QVERIFY(before > 0);
        // Destroys the coordinator while its timer is running; yaw belongs to the test object and
        // stays readable.
        coordinator.reset();
        clock.advance(std::chrono::milliseconds(5000));
        QCOMPARE(yaw, before);
        // An unchanged yaw could also come from a tick that still fires and does nothing, so the
        // queue itself has to be empty.
        QCOMPARE(clock.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(CoordinatorTest)
#include "tst_coordinator.moc"
