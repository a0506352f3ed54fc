/*
 * Checks the rotation helpers and the node tree built on them. Angles are in radians. Conversions
 * are tested both on known axes and as a round trip, and the tree test then combines a parent's
 * turn with a child's offset, so it relies on the same angle conventions.
 */
#include "SceneGraph.h"

#include <QtTest>

using namespace scene;

namespace {

bool fuzzy(const QVector3D& a, const QVector3D& b)
{
    return (a - b).length() < 1e-5f;
}

} // namespace

class SceneGraphTest : public QObject {
    Q_OBJECT

private slots:
    void eulerOrderIsRxRyRz()
    {
        // z is applied first: x̂ turned a quarter about z becomes ŷ, then a quarter about x
        // takes ŷ to ẑ. The toolkit's own Euler order would give another answer.
        const QQuaternion q = rotationFromEuler({M_PI / 2, 0, M_PI / 2});
        QVERIFY(fuzzy(q.rotatedVector({1, 0, 0}), {0, 0, 1}));
        const QQuaternion y = rotationFromEuler({0, M_PI / 2, 0});
        QVERIFY(fuzzy(y.rotatedVector({0, 0, 1}), {1, 0, 0})); // counter-clockwise seen from +y
    }

    void eulerRoundTrip_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::newRow("mixed") << 0.3 << -0.7 << 1.2;
        QTest::newRow("flat") << -M_PI / 2 << 0.0 << 0.0;
        QTest::newRow("strap") << 0.0 << 0.0 << 0.6;
    }
    void eulerRoundTrip()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        const Vec3 back = eulerFromRotation(rotationFromEuler({x, y, z}));
        // QQuaternion stores floats, hence the tolerance. The y angles stay inside a quarter turn
        // either way, where one rotation has just one set of angles to come back to.
        QVERIFY(std::abs(back.x - x) < 1e-5 && std::abs(back.y - y) < 1e-5 && std::abs(back.z - z) < 1e-5);
    }

    void lookAtPointsMinusZ()
    {
        Node node;
        node.position = {2, 3, 4};
        node.lookAt({0, 0, 0});
        const QVector3D forward = node.rotation().rotatedVector({0, 0, -1});
        // From (2, 3, 4) the way to the origin is about (-0.37, -0.56, -0.74).
        QVERIFY(fuzzy(forward, -QVector3D(2, 3, 4).normalized()));
    }

    void lookupAndTransforms()
    {
        Scene s;
        Node* orbit = s.root.addChild(QStringLiteral("OrbitRoot"));
        Node* gimbal = orbit->addChild(QStringLiteral("PitchGimbal"));
        Node* camera = gimbal->addChild(QStringLiteral("MainCamera"));
        camera->position = {0, 0, 3.6};
        orbit->eulerAngles.y = M_PI / 2;
        // Without recursion only direct children are searched, and the camera sits three levels
        // down.
        QCOMPARE(s.root.childNode(QStringLiteral("MainCamera"), false), nullptr);
        QCOMPARE(s.root.childNode(QStringLiteral("MainCamera"), true), camera);
        // The quarter turn about y on the outermost node carries the camera's (0, 0, 3.6) to (3.6,
        // 0, 0).
        QVERIFY(fuzzy(camera->worldTransform().map(QVector3D()), {3.6f, 0, 0}));
        QStringList order;
        s.root.visit([&](const Node& n) { order << n.name; });
        // The visit includes the starting node, and parents come before their children.
        QCOMPARE(order, (QStringList{"root", "OrbitRoot", "PitchGimbal", "MainCamera"}));
    }
};

QTEST_GUILESS_MAIN(SceneGraphTest)
#include "tst_scenegraph.moc"
