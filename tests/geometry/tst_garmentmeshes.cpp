/*
 * Checks the arrays that the garment mesh generators produce against values worked out by hand or
 * from the formula. Each mesh is a grid stored row after row, so a vertex is found as row ×
 * columns + column, and n segments need n + 1 columns. That gives 37 columns for a body shell, 25
 * for the hood, 21 for sleeves and legs and 13 for the pocket. Index order, positions, normals and
 * texture coordinates all rest on this layout, and the last test checks that scene geometry takes
 * the arrays over unchanged.
 */
#include "GarmentEngine.h"

#include <QtTest>

#include <cmath>
#include <functional>

using namespace Kestvane3DGeometryEngine;
using scene::Vec3;

// With these the tables can hold a profile or a generator function. A row that holds a function
// builds its mesh when the test runs, not while the table is filled.
Q_DECLARE_METATYPE(ShellProfile)
Q_DECLARE_METATYPE(std::function<MeshData()>)

namespace {

// The tolerance is absolute, which suits coordinates around 1 and works for an expected 0. A NaN
// makes the comparison false, so it fails the check.
bool near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

bool near(const Vec3& a, const Vec3& b, double tolerance = 1e-9)
{
    return near(a.x, b.x, tolerance) && near(a.y, b.y, tolerance) && near(a.z, b.z, tolerance);
}

QString show(const Vec3& v)
{
    return QStringLiteral("(%1, %2, %3)").arg(v.x).arg(v.y).arg(v.z);
}

double length(const Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

} // namespace

class GarmentMeshesTest : public QObject {
    Q_OBJECT

private slots:
    void sizesAndInvariants_data()
    {
        QTest::addColumn<std::function<MeshData()>>("generate");
        QTest::addColumn<int>("vertexCount");
        QTest::addColumn<int>("indexCount");
        // 36 segments by 20 bands: 37 × 21 = 777 vertices and 36 × 20 × 6 = 4320 indices. The
        // profile changes positions but not counts.
        QTest::newRow("shell tshirt") << std::function([] { return bodyShellMeshData(tshirtProfile()); }) << 777 << 4320;
        QTest::newRow("shell boxer") << std::function([] { return bodyShellMeshData(boxerProfile()); }) << 777 << 4320;
        // 24 segments by 16 bands: 25 × 17 = 425 vertices and 24 × 16 × 6 = 2304 indices.
        QTest::newRow("hood") << std::function(hoodMeshData) << 425 << 2304;
        // 12 by 8 quads: 13 × 9 = 117 vertices and 12 × 8 × 6 = 576 indices.
        QTest::newRow("pocket") << std::function(pocketMeshData) << 117 << 576;
        // 20 segments by 10 bands: 21 × 11 = 231 vertices and 20 × 10 × 6 = 1200 indices.
        QTest::newRow("sleeve") << std::function([] { return sleeveMeshData(true, 0.72, 0.36, 0.3); }) << 231 << 1200;
        // 20 segments by 12 bands: 21 × 13 = 273 vertices and 20 × 12 × 6 = 1440 indices, for
        // either leg length.
        QTest::newRow("leg") << std::function([] { return legMeshData(1.7, false); }) << 273 << 1440;
        QTest::newRow("shorts leg") << std::function([] { return legMeshData(0.75, true); }) << 273 << 1440;
    }
    void sizesAndInvariants()
    {
        QFETCH(std::function<MeshData()>, generate);
        QFETCH(int, vertexCount);
        QFETCH(int, indexCount);
        const MeshData mesh = generate();
        QCOMPARE(int(mesh.vertices.size()), vertexCount);
        QCOMPARE(int(mesh.normals.size()), vertexCount);
        QCOMPARE(int(mesh.uvs.size()), vertexCount);
        QCOMPARE(int(mesh.indices.size()), indexCount);
        QVERIFY(mesh.isValid());
    }

    void invariantsCatchBrokenMeshes()
    {
        // An empty mesh counts as valid: no index can be out of range and all arrays have the same
        // length.
        QVERIFY(MeshData().isValid());
        MeshData mesh = pocketMeshData();
        mesh.indices.back() = qint32(mesh.vertices.size()); // one past the end
        QVERIFY(!mesh.isValid());
        mesh = pocketMeshData();
        // 575 indices no longer make up whole triangles.
        mesh.indices.pop_back();
        QVERIFY(!mesh.isValid());
        mesh = pocketMeshData();
        // Each vertex needs its texture coordinate, so 116 against 117 is refused.
        mesh.uvs.pop_back();
        QVERIFY(!mesh.isValid());
    }

    void gridIndexOrder()
    {
        // (a, a+1, a+37) then (a+1, a+38, a+37), bands outer, quads inner.
        const MeshData shell = bodyShellMeshData(tshirtProfile());
        // Vertices 0 and 1 lie on the first ring, 37 and 38 right above them on the next. The
        // triangles use their shared edge 1–37 in opposite directions, so both face the same way.
        const std::vector<qint32> firstQuad(shell.indices.begin(), shell.indices.begin() + 6);
        QCOMPARE(firstQuad, (std::vector<qint32>{0, 1, 37, 1, 38, 37}));
        // A band holds 36 quads of 6 indices, so the second band starts at index 216, with each
        // vertex number 37 higher than in the first.
        const std::vector<qint32> secondBand(shell.indices.begin() + 36 * 6, shell.indices.begin() + 36 * 6 + 6);
        QCOMPARE(secondBand, (std::vector<qint32>{37, 38, 74, 38, 75, 74}));
        // The last quad starts at 37 × 19 + 35 = 738 and reaches 776, the last of the 777
        // vertices.
        const std::vector<qint32> lastQuad(shell.indices.end() - 6, shell.indices.end());
        QCOMPARE(lastQuad, (std::vector<qint32>{738, 739, 775, 739, 776, 775}));
    }

    void shellSeamAndFrontEdge_data()
    {
        QTest::addColumn<ShellProfile>("profile");
        QTest::newRow("tshirt") << tshirtProfile();
        QTest::newRow("hoodie") << hoodieProfile();
        QTest::newRow("jacket") << jacketProfile();
        QTest::newRow("boxer") << boxerProfile();
    }
    void shellSeamAndFrontEdge()
    {
        QFETCH(ShellProfile, profile);
        const MeshData shell = bodyShellMeshData(profile);
        for (int ring = 0; ring <= 20; ++ring) {
            const int first = 37 * ring;
            // The seam has two vertices at one place so that it can carry both u = 0 and u = 1.
            // With a single one, the last quad would run backwards across the whole texture.
            const Vec3 seam = shell.vertices[first];
            // The ring closes on itself at x = −W/2 with u = 0 and u = 1.
            QVERIFY2(near(seam, shell.vertices[first + 36], 1e-12), qPrintable(show(seam)));
            // QCOMPARE on doubles is relative, so an expected 0 accepts nothing but 0. Values that
            // come from a sine or cosine go through near() for that reason.
            QVERIFY(near(seam.z, 0, 1e-12) && seam.x < 0);
            QVERIFY(near(shell.normals[first], {-1, 0, 0}, 1e-12));
            QVERIFY(near(shell.normals[first + 36], {-1, 0, 0}, 1e-12));
            QCOMPARE(shell.uvs[first].x, 0.0);
            QCOMPARE(shell.uvs[first + 36].x, 1.0);
            // v falls from 1 at ring 0, the bottom, to 0 at ring 20, the top. Ring 5 gives 0.75.
            QCOMPARE(shell.uvs[first].y, 1 - ring / 20.0);
            // u = 0.5 is the last vertex of the front half: (W/2, y, ≈0), normal (1, 0, ≈0).
            const Vec3 edge = shell.vertices[first + 18];
            QVERIFY(near(edge.x, -seam.x, 1e-12) && near(edge.z, 0, 1e-12) && near(edge.y, seam.y));
            QVERIFY(near(shell.normals[first + 18], {1, 0, 0}, 1e-12));
            QCOMPARE(shell.uvs[first + 18].x, 0.5);
        }
    }

    // Qt Test finds the data function by the test's name, so this one forwards to reuse the same
    // four profiles.
    void shellMiddleRingAndBulge_data() { shellSeamAndFrontEdge_data(); }
    void shellMiddleRingAndBulge()
    {
        QFETCH(ShellProfile, profile);
        const MeshData shell = bodyShellMeshData(profile);
        const int middle = 37 * 10; // t = 0.5
        QVERIFY(near(shell.vertices[middle].y, profile.offsetY, 1e-12));
        // Vertex 18 lies opposite vertex 0, so the difference in x is the full width.
        QVERIFY(near(shell.vertices[middle + 18].x - shell.vertices[middle].x, profile.widthMiddle, 1e-12));
        // Front centre (θ = π/2) carries the full bulge of 0.06; the back centre none.
        QVERIFY(near(shell.vertices[middle + 9].z, profile.depthMiddle / 2 + 0.06, 1e-12));
        // Columns 9 and 27 are a quarter and three quarters of the 36 segments, which makes them
        // the front and back centre.
        QVERIFY(near(shell.vertices[middle + 27].z, -profile.depthMiddle / 2, 1e-12));
        // The bottom and top rings have no bulge and the end profiles' sizes.
        QVERIFY(near(shell.vertices[9].z, profile.depthBottom / 2, 1e-12));
        QVERIFY(near(shell.vertices[20 * 37 + 9].z, profile.depthTop / 2, 1e-12));
        QVERIFY(near(shell.vertices[20 * 37 + 18].x, profile.widthTop / 2, 1e-12));
        // The shell is centred on offsetY: the middle ring lies at that height and the top one
        // half the height above it.
        QVERIFY(near(shell.vertices[20 * 37].y, profile.height / 2 + profile.offsetY, 1e-12));
        // Normals are horizontal unit vectors that ignore the bulge (front centre faces +z).
        QVERIFY(near(shell.normals[middle + 9], {0, 0, 1}, 1e-12));
        for (const Vec3& n : shell.normals)
            QVERIFY(near(n.y, 0) && near(length(n), 1, 1e-12));
    }

    void shellNormalFollowsEllipse()
    {
        // On a flattened ring the normal leans towards the short axis: (nx/W, nz/D) normalised.
        const ShellProfile p = tshirtProfile();
        const MeshData shell = bodyShellMeshData(p);
        const int j = 6; // θ = π/3 on the front half, bottom ring
        const double theta = 2 * M_PI * j / 36;
        // Dividing by the full width and depth instead of the half axes scales both parts alike,
        // and the normalisation below removes that factor.
        const double gx = -std::cos(theta) / p.widthBottom, gz = std::sin(theta) / p.depthBottom;
        const double g = std::hypot(gx, gz);
        QVERIFY(near(shell.normals[j], {gx / g, 0, gz / g}, 1e-12));
    }

    void hoodNormalsFromNodeOrigin()
    {
        const MeshData hood = hoodMeshData();
        // Crown ring (φ = 0): every vertex at (0, 0.63, 0), normal straight up.
        for (int j = 0; j <= 24; ++j) {
            // All 25 vertices of ring 0 fall on one point, 0.48 above the centre at 0.15.
            QVERIFY(near(hood.vertices[j], {0, 0.63, 0}, 1e-12));
            QVERIFY(near(hood.normals[j], {0, 1, 0}, 1e-12));
        }
        // Elsewhere the normal is the normalised position, not radial from the centre 0.15 up.
        const int v = 25 * 8 + 12; // middle of a ring: at the back
        const Vec3 p = hood.vertices[v];
        QVERIFY(p.z < -0.3 && near(p.x, 0, 1e-12));
        const double l = length(p);
        QVERIFY(near(hood.normals[v], {p.x / l, p.y / l, p.z / l}, 1e-12));
        const Vec3 fromCentre{p.x, p.y - 0.15, p.z};
        const double lc = length(fromCentre);
        // The coarse tolerance makes this check stricter: the two directions have to differ
        // clearly, not just by rounding.
        QVERIFY(!near(hood.normals[v], {fromCentre.x / lc, fromCentre.y / lc, fromCentre.z / lc}, 1e-3));
        // Column 12 of 24 and ring 8 of 16 are both halfway, hence 0.5 twice.
        QCOMPARE(hood.uvs[v].x, 0.5);
        QCOMPARE(hood.uvs[v].y, 0.5);
    }

    void legsTaperAndBulge()
    {
        // Averaging front and back cancels the radius and leaves the centre line: for radius r
        // around z = c, ((c + r) + (c − r)) / 2 = c.
        const auto ringCentreZ = [](const MeshData& leg, int ring) {
            // Vertices j = 5 and j = 15 sit at the front and back of a ring (α = π/2, 3π/2).
            return (leg.vertices[21 * ring + 5].z + leg.vertices[21 * ring + 15].z) / 2;
        };
        // The first vertex of a ring lies at angle 0, so its x is the radius, as the leg stands on
        // its own axis.
        const auto ringRadius = [](const MeshData& leg, int ring) { return leg.vertices[21 * ring].x; };

        const MeshData shorts = legMeshData(0.75, true);
        for (int ring = 0; ring <= 12; ++ring)
            QVERIFY(near(ringCentreZ(shorts, ring), 0, 1e-12));
        QVERIFY(near(ringRadius(shorts, 0), 0.36) && near(ringRadius(shorts, 12), 0.34));
        // The leg is centred on its origin: 0.75 long, it runs from 0.375 to −0.375. Ring 0 is the
        // top here, whereas in a body shell it is the bottom.
        QVERIFY(near(shorts.vertices[0].y, 0.375) && near(shorts.vertices[12 * 21].y, -0.375));

        const MeshData cargo = legMeshData(1.7, false);
        // Ring 6 of 12 is the middle of the leg, where the centre line is pushed 0.06 forward. At
        // both ends it is back on the axis.
        QVERIFY(near(ringCentreZ(cargo, 6), 0.06, 1e-12));
        QVERIFY(near(ringCentreZ(cargo, 0), 0, 1e-12) && near(ringCentreZ(cargo, 12), 0, 1e-12));
        // Same top radius as the shorts, but the long leg narrows to 0.24 instead of 0.34.
        QVERIFY(near(ringRadius(cargo, 0), 0.36) && near(ringRadius(cargo, 12), 0.24));
        QCOMPARE(cargo.uvs[21 * 12 + 20].x, 1.0);
        QCOMPARE(cargo.uvs[21 * 12 + 20].y, 0.0);
    }

    void sleeveSamplesOneSmallSquare()
    {
        // After the side come the length, the top radius and the bottom radius, as the end
        // vertices checked below confirm.
        const MeshData sleeve = sleeveMeshData(false, 0.8, 0.4, 0.28);
        for (const auto& uv : sleeve.uvs) {
            QVERIFY(uv.x >= 0.05 - 1e-12 && uv.x <= 0.10 + 1e-12);
            QVERIFY(uv.y >= 0.05 - 1e-12 && uv.y <= 0.10 + 1e-12);
        }
        QCOMPARE(sleeve.uvs.front().x, 0.05);
        QVERIFY(near(sleeve.uvs.back().x, 0.10) && near(sleeve.uvs.back().y, 0.10));
        // Hangs down from the node's origin and tapers from the top radius to the bottom one.
        QVERIFY(near(sleeve.vertices.front(), {0.4, 0, 0}));
        QVERIFY(near(sleeve.vertices.back(), {0.28, -0.8, 0}, 1e-12));
        // Both sides get the same mesh.
        const MeshData left = sleeveMeshData(true, 0.8, 0.4, 0.28);
        QVERIFY(left.vertices == sleeve.vertices && left.uvs == sleeve.uvs && left.indices == sleeve.indices);
    }

    void pocketIsAForwardBowedPatch()
    {
        const MeshData pocket = pocketMeshData();
        // The normals point straight forward although the patch is bowed, so it is lit as if it
        // were flat.
        for (const Vec3& n : pocket.normals)
            QCOMPARE(n, (Vec3{0, 0, 1}));
        // Bottom row is the widest (0.82), the top one three quarters of that.
        QVERIFY(near(pocket.vertices[12].x - pocket.vertices[0].x, 0.82, 1e-12));
        // Row 8 is the top one of nine, and 0.82 × 0.75 = 0.615.
        QVERIFY(near(pocket.vertices[8 * 13 + 12].x - pocket.vertices[8 * 13].x, 0.615, 1e-12));
        // Vertex 6 is the middle of the bottom row. The bow does not start from 0 there: 0.08 ×
        // sin 0.1 is about 0.008.
        QVERIFY(near(pocket.vertices[6].z, 0.08 * std::sin(0.1), 1e-12));
        QVERIFY(near(pocket.uvs[0].x, 0.25) && near(pocket.uvs[0].y, 0.6));
        QVERIFY(near(pocket.uvs.back().x, 0.75) && near(pocket.uvs.back().y, 0.9));
    }

    void geometryKeepsTheArraysExactly()
    {
        const MeshData hood = hoodMeshData();
        const auto geometry = hood.toGeometry();
        QCOMPARE(geometry->kind, scene::GeometryKind::Mesh);
        // These comparisons are exact, element by element, so a conversion to float on the way
        // would fail.
        QVERIFY(geometry->mesh.positions == hood.vertices);
        QVERIFY(geometry->mesh.normals == hood.normals);
        QVERIFY(geometry->mesh.uvs == hood.uvs); // 64-bit, no v-flip
        QVERIFY(geometry->mesh.indices == hood.indices);
        // The geometry comes without a material; whoever builds a part has to set one.
        QVERIFY(!geometry->firstMaterial);
        QCOMPARE(createHoodMesh()->mesh.positions.size(), hood.vertices.size());
    }
};

QTEST_GUILESS_MAIN(GarmentMeshesTest)
#include "tst_garmentmeshes.moc"
