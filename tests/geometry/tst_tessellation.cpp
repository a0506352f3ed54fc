/*
 * Checks the triangle meshes that tessellate() makes from geometry descriptions. One table-driven
 * test applies the same rules to every listed shape: matching array sizes, the expected bounds,
 * unit normals, uvs within 0 to 1, and triangles that are real and face outwards. The remaining
 * tests pin down what those rules can't show, such as exact vertex counts, rounded corners and the
 * unchanged return of a ready-made mesh. The small vector helpers are written out here, so the
 * geometry checks don't rely on the code under test for their arithmetic.
 */
#include "SceneGraph.h"

#include <QtTest>

#include <cmath>

using namespace scene;

// Makes the pointer type known to Qt's meta-type system so that it can be a test data column. It
// has to stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(std::shared_ptr<scene::Geometry>)

namespace {

Vec3 sub(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Right-handed: x cross y gives z. The winding check depends on this sign.
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Vec3 a) { return std::sqrt(dot(a, a)); }

struct Bounds {
    // Starts inside out, so the first point replaces both corners. A mesh without points keeps min
    // above max and can't match any expected box.
    Vec3 min{1e9, 1e9, 1e9}, max{-1e9, -1e9, -1e9};
};

Bounds boundsOf(const MeshArrays& mesh)
{
    Bounds b;
    for (const Vec3& p : mesh.positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

// The tolerance is absolute, which also works around zero, where a relative comparison would
// accept nothing but zero. A NaN on either side gives false.
bool near(double a, double b, double tolerance = 1e-9) { return std::abs(a - b) <= tolerance; }

} // namespace

class TessellationTest : public QObject {
    Q_OBJECT

private slots:
    void primitives_data()
    {
        QTest::addColumn<std::shared_ptr<Geometry>>("geometry");
        QTest::addColumn<Vec3>("halfExtent"); // of the bounding box, centred on the origin
        QTest::newRow("box") << Geometry::box(0.75, 0.26, 1.65, 0.1) << Vec3{0.375, 0.13, 0.825};
        QTest::newRow("sharp box") << Geometry::box(1, 2, 3, 0) << Vec3{0.5, 1, 1.5};
        QTest::newRow("thin chamfered box") << Geometry::box(0.035, 1.6, 0.03, 0.01) << Vec3{0.0175, 0.8, 0.015};
        // The radius is half of the 0.2 sides, so the flat strips across them shrink to nothing.
        // Triangles built there would have no area, which the degenerate check catches.
        QTest::newRow("box rounded to a capsule") << Geometry::box(0.2, 0.2, 1, 0.1) << Vec3{0.1, 0.1, 0.5};
        QTest::newRow("cylinder") << Geometry::cylinder(0.62, 0.14, 32) << Vec3{0.62, 0.07, 0.62};
        QTest::newRow("sphere") << Geometry::sphere(0.54, 32) << Vec3{0.54, 0.54, 0.54};
        QTest::newRow("default sphere") << Geometry::sphere(0.04) << Vec3{0.04, 0.04, 0.04};
        // The tube's radius adds to the ring's: 0.65 + 0.05 = 0.7 in x and z, while y reaches only
        // 0.05. The ring therefore lies around the y axis.
        QTest::newRow("torus") << Geometry::torus(0.65, 0.05, 36, 16) << Vec3{0.7, 0.05, 0.7};
        QTest::newRow("rounded plane") << Geometry::plane(1.8, 1.1, 0.5) << Vec3{0.9, 0.55, 0};
        // With a radius of half the side no straight edge is left and the plane becomes a disc.
        QTest::newRow("round plane") << Geometry::plane(1, 1, 0.5) << Vec3{0.5, 0.5, 0};
        QTest::newRow("plane") << Geometry::plane(2, 1) << Vec3{1, 0.5, 0};
    }
    void primitives()
    {
        QFETCH(std::shared_ptr<Geometry>, geometry);
        QFETCH(Vec3, halfExtent);
        const MeshArrays mesh = tessellate(*geometry);
        QVERIFY(!mesh.indices.empty());
        QCOMPARE(mesh.normals.size(), mesh.positions.size());
        QCOMPARE(mesh.uvs.size(), mesh.positions.size());
        QCOMPARE(mesh.indices.size() % 3, std::size_t(0));

        const Bounds b = boundsOf(mesh);
        // Scales with the largest half extent, 0.0007 for the torus, to leave room for curved
        // outlines made of straight pieces. Checking both min and max also proves that the shape
        // is centred.
        const double tolerance = 1e-3 * std::max({halfExtent.x, halfExtent.y, halfExtent.z});
        QVERIFY2(near(b.max.x, halfExtent.x, tolerance) && near(b.min.x, -halfExtent.x, tolerance),
                 qPrintable(QString::number(b.max.x)));
        QVERIFY2(near(b.max.y, halfExtent.y, tolerance) && near(b.min.y, -halfExtent.y, tolerance),
                 qPrintable(QString::number(b.max.y)));
        QVERIFY2(near(b.max.z, halfExtent.z, tolerance) && near(b.min.z, -halfExtent.z, tolerance),
                 qPrintable(QString::number(b.max.z)));

        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            QVERIFY(near(length(mesh.normals[v]), 1, 1e-9));
            // The slack of 1e-12 absorbs rounding at the borders, nothing more.
            QVERIFY(mesh.uvs[v].x >= -1e-12 && mesh.uvs[v].x <= 1 + 1e-12);
            QVERIFY(mesh.uvs[v].y >= -1e-12 && mesh.uvs[v].y <= 1 + 1e-12);
        }
        // Every triangle is real and wound counter-clockwise seen from the side its normals face.
        for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
            const qint32 i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
            // The range is checked before the indices are used, so a bad one fails the test
            // instead of reading outside the arrays.
            QVERIFY(i0 >= 0 && i1 >= 0 && i2 >= 0);
            QVERIFY(std::size_t(std::max({i0, i1, i2})) < mesh.positions.size());
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise, and its length is twice the triangle's area.
            const Vec3 face = cross(sub(mesh.positions[i1], mesh.positions[i0]), sub(mesh.positions[i2], mesh.positions[i0]));
            QVERIFY2(length(face) > 1e-14, qPrintable(QStringLiteral("degenerate triangle %1").arg(t / 3)));
            const Vec3 n = mesh.normals[i0];
            // A plain sum, not divided by three, since only the sign of the dot product is needed.
            // Using all three corners suits curved surfaces, where the normals differ within one
            // triangle.
            const Vec3 average{n.x + mesh.normals[i1].x + mesh.normals[i2].x, n.y + mesh.normals[i1].y + mesh.normals[i2].y,
                               n.z + mesh.normals[i1].z + mesh.normals[i2].z};
            QVERIFY2(dot(face, average) > 0, qPrintable(QStringLiteral("triangle %1 faces inwards").arg(t / 3)));
        }
    }

    void boxCornersAreRounded()
    {
        const MeshArrays sharp = tessellate(*Geometry::box(1, 1, 1, 0));
        const MeshArrays rounded = tessellate(*Geometry::box(1, 1, 1, 0.2));
        const auto farthest = [](const MeshArrays& m) {
            double d = 0;
            for (const Vec3& p : m.positions)
                d = std::max(d, length(p));
            return d;
        };
        // The corner (0.5, 0.5, 0.5) is √0.75, about 0.866, from the centre. Rounding brings that
        // down to about 0.720, and the tight tolerance requires a vertex right on the corner's
        // diagonal.
        QVERIFY(near(farthest(sharp), std::sqrt(0.75)));
        // The corner sphere of radius 0.2 centred at (0.3, 0.3, 0.3).
        QVERIFY(near(farthest(rounded), 0.3 * std::sqrt(3.0) + 0.2, 1e-9));
        // The middle of a face stays flat.
        bool hasFlatCentre = false;
        // One vertex is enough: it must lie on the top face at z = 0.5 and have a normal pointing
        // straight up.
        for (std::size_t v = 0; v < rounded.positions.size(); ++v)
            hasFlatCentre |= near(rounded.positions[v].z, 0.5) && near(rounded.normals[v].z, 1);
        QVERIFY(hasFlatCentre);
    }

    void segmentCountsAreUsed()
    {
        // Side: two rings of n + 1; caps: a centre and n + 1 each.
        QCOMPARE(tessellate(*Geometry::cylinder(1, 1, 28)).positions.size(), std::size_t(2 * 29 + 2 * 30));
        // Each of the 28 side quads takes two triangles, or 6 indices, and each cap one triangle
        // per segment: 168 + 168 = 336.
        QCOMPARE(tessellate(*Geometry::cylinder(1, 1, 28)).indices.size(), std::size_t(28 * 6 + 2 * 28 * 3));
        // Both directions close on themselves, so each has one vertex more than segments. The
        // doubled seam lets u or v be 0 on one copy and 1 on the other.
        QCOMPARE(tessellate(*Geometry::torus(1, 0.2, 32, 16)).positions.size(), std::size_t(33 * 17));
        QCOMPARE(tessellate(*Geometry::torus(1, 0.2, 32, 16)).indices.size(), std::size_t(32 * 16 * 6));
        // Only the count around is passed; the 17 rows correspond to half as many segments, 16,
        // from pole to pole.
        QCOMPARE(tessellate(*Geometry::sphere(1, 32)).positions.size(), std::size_t(33 * 17));
    }

    void planeFacesPlusZ()
    {
        const MeshArrays plane = tessellate(*Geometry::plane(1.8, 1.1, 0.5));
        for (std::size_t v = 0; v < plane.positions.size(); ++v) {
            QCOMPARE(plane.normals[v], (Vec3{0, 0, 1}));
            // Comparing with 0.0 is relative in Qt, so only an exact zero passes.
            QCOMPARE(plane.positions[v].z, 0.0);
        }
        // Rounded: the sharp corner is cut off.
        for (const Vec3& p : plane.positions)
            QVERIFY(!(near(std::abs(p.x), 0.9) && near(std::abs(p.y), 0.55)));
    }

    void meshKindReturnsItsArrays()
    {
        MeshArrays arrays;
        arrays.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        arrays.normals = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        arrays.uvs = {{0, 0}, {1, 0}, {0, 1}};
        arrays.indices = {0, 1, 2};
        const MeshArrays back = tessellate(*Geometry::fromMesh(arrays));
        // Compared with ==, without tolerance: values and order must come back untouched.
        QVERIFY(back.positions == arrays.positions && back.normals == arrays.normals && back.uvs == arrays.uvs &&
                back.indices == arrays.indices);
    }
};

QTEST_GUILESS_MAIN(TessellationTest)
#include "tst_tessellation.moc"
