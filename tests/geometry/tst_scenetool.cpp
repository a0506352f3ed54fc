/*
 * Checks a command-line scene exporter at two levels. Option parsing is called in-process from a
 * table of argument lists, while the other tests start the built tool as a child process and judge
 * it by its exit code, its output streams and the file it writes. The child finds its fixtures
 * through an environment variable, so a test run doesn't depend on the resources of the machine.
 * JSON output is parsed again and walked by node name, and GLB output is read back from its raw
 * bytes. The exit codes are a contract: 0 for success, 1 for a failed write, 2 for wrong usage.
 */
#include "SceneExport.h"
#include "SceneToolOptions.h"

#include <QtTest>

#include <cmath>

namespace {

struct Run {
    // Stays -1 when the tool didn't start, timed out or crashed, so it can't be mistaken for the
    // 0, 1 or 2 that the tests compare with.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Blocks until the child ends and then collects both streams, so callers get complete output and
// need no event loop of their own.
Run runTool(const QStringList& arguments, const QString& resources = QStringLiteral(FIXTURE_LOOSE_DIR))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Changes a copy of the environment that only the child receives; the variable of the test
    // process itself stays as it was.
    environment.insert(QStringLiteral("KESTVANE_RESOURCES_DIR"), resources);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SCENE_TOOL), arguments);
    // Returns false on a timeout after 60 seconds and also when the program couldn't be started.
    // Both give a default Run, whose exit code fails the caller's first comparison.
    if (!process.waitForFinished(60000))
        return {};
    // The exit code has a meaning only after a normal exit, so a crash is mapped to -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// Looks at direct children only and returns the first match. With no match the result is an empty
// object, whose lookups give defaults: a missing body would read as vertexCount 0 and fail the
// comparison with 777 instead of crashing.
QJsonObject childNamed(const QJsonObject& node, const QString& name)
{
    for (const QJsonValue& child : node.value("children").toArray()) {
        if (child.toObject().value("name").toString() == name)
            return child.toObject();
    }
    return {};
}

} // namespace

class SceneToolTest : public QObject {
    Q_OBJECT

private slots:
    void parsing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("json") << QStringList{"--product", "X", "--json"} << true << "";
        // Covers both spellings of a value, joined with an equals sign and as the next argument.
        QTest::newRow("glb and texture") << QStringList{"--product=X", "--texture", "", "--glb", "a.glb"} << true << "";
        // The request for vertices is enough by itself; without that rule this row would end in
        // the "Nothing to do" error.
        QTest::newRow("vertices imply json") << QStringList{"--product", "X", "--vertices"} << true << "";
        QTest::newRow("list") << QStringList{"--list"} << true << "";
        QTest::newRow("unknown option") << QStringList{"--product", "X", "--json", "--spin"} << false
                                        << "Unknown option 'spin'";
        // The pitch is negative on purpose: "-0.2" has to be taken as the value of --pitch, not as
        // another option.
        QTest::newRow("png with a view") << QStringList{"--product", "X", "--png", "a.png", "--yaw", "3.14", "--pitch",
                                                        "-0.2", "--zoom", "4", "--size", "320x240"}
                                         << true << "";
        QTest::newRow("view without png") << QStringList{"--product", "X", "--json", "--yaw", "1"} << false
                                          << "go with --png";
        QTest::newRow("size not WxH") << QStringList{"--product", "X", "--png", "a.png", "--size", "big"} << false
                                      << "--size";
        QTest::newRow("size too large") << QStringList{"--product", "X", "--png", "a.png", "--size", "99999x10"}
                                        << false << "--size";
        // Qt converts the text "nan" to a double without reporting failure, so rejecting it takes
        // more than a check that the conversion worked.
        QTest::newRow("pitch not a number") << QStringList{"--product", "X", "--png", "a.png", "--pitch", "nan"}
                                            << false << "--pitch";
        QTest::newRow("missing product") << QStringList{"--json"} << false << "--product";
        QTest::newRow("nothing to do") << QStringList{"--product", "X"} << false << "Nothing to do";
        QTest::newRow("stray argument") << QStringList{"--product", "X", "--json", "extra"} << false << "extra";
        // --product comes last here, so no argument is left to be its value.
        QTest::newRow("missing value") << QStringList{"--json", "--product"} << false << "product";
        QTest::newRow("product twice") << QStringList{"--product", "X", "--product", "Y", "--json"} << false
                                       << "more than once";
    }
    void parsing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, valid);
        QFETCH(QString, errorPart);
        // The rows list only the real arguments; the parser expects the program name in front, as
        // in argv.
        arguments.prepend(QStringLiteral("kestvane-scene"));
        const SceneToolParseResult result = parseSceneToolOptions(arguments);
        // Options are present exactly when parsing succeeded. The error text is matched by a
        // fragment, so the rest of the wording can change without breaking the rows.
        QCOMPARE(result.options.has_value(), valid);
        QVERIFY2(result.error.contains(errorPart), qPrintable(result.error));
    }

    void emptyTextureStillCounts()
    {
        const auto result = parseSceneToolOptions({"kestvane-scene", "--product", "X", "--texture", "", "--json"});
        // textureName is optional, which keeps an option that was given apart from one that was
        // left out. The second parse below covers the omitted case.
        QVERIFY(result.options && result.options->textureName.has_value());
        QCOMPARE(*result.options->textureName, QString());
        const auto without = parseSceneToolOptions({"kestvane-scene", "--product", "X", "--json"});
        QVERIFY(without.options && !without.options->textureName);
    }

    void unknownProductIsAUsageError()
    {
        const Run run = runTool({"--product", "NO SUCH GARMENT", "--json"});
        QCOMPARE(run.exitCode, 2);
        // Standard output must stay empty on failure, so a program reading the JSON never receives
        // half a document; the message goes to standard error.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(run.err.contains("unknown product \"NO SUCH GARMENT\""), run.err.constData());
    }

    void unknownOptionIsAUsageError()
    {
        const Run run = runTool({"--product", "ORGANIC COTTON BOXER BRIEF", "--spin"});
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.contains("Unknown option 'spin'"));
        QVERIFY(run.err.contains("Usage:"));
    }

    void jsonDescribesTheTree()
    {
        const Run run = runTool({"--product", "VEKTA TACTICAL CROSSBODY BAG", "--texture", "tex_loose", "--json"});
        QCOMPARE(run.exitCode, 0);
        QJsonParseError error;
        // Invalid JSON gives an empty object here. The error check that follows makes such a run
        // fail for that reason and not at some later missing key.
        const QJsonObject json = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json.value("garmentType").toString(), "crossbody");
        QCOMPARE(json.value("textureName").toString(), "tex_loose");

        const QJsonArray top = json.value("root").toObject().value("children").toArray();
        // The garment comes first and its shadow second; the checks at the end of this test rely
        // on that order.
        QCOMPARE(top.size(), 2);
        QCOMPARE(top[0].toObject().value("name").toString(), "GarmentRoot");
        const QJsonObject garment = top[0].toObject();
        QStringList parts;
        for (const QJsonValue& part : garment.value("children").toArray())
            parts.append(part.toObject().value("name").toString());
        // Compares the order as well as the names, so reordering the parts in the scene breaks
        // this test.
        QCOMPARE(parts, (QStringList{"body", "zipStrip", "strap"}));

        const QJsonObject body = childNamed(garment, "body").value("geometry").toObject();
        QCOMPARE(body.value("kind").toString(), "box");
        // A missing count reads as 0, which the first condition rejects. Three indices make one
        // triangle, hence the remainder test.
        QVERIFY(body.value("vertexCount").toInt() > 0 && body.value("indexCount").toInt() % 3 == 0);
        const QJsonObject material = body.value("material").toObject();
        QCOMPARE(material.value("lightingModel").toString(), "physicallyBased");
        QCOMPARE(material.value("roughness").toDouble(), 0.7);
        QVERIFY(material.value("doubleSided").toBool());
        QCOMPARE(material.value("diffuse").toObject().value("source").toString(), "file");
        QVERIFY(material.value("diffuse").toObject().value("path").toString().endsWith("/tex_loose.png"));
        QCOMPARE(material.value("normalMap").toObject().value("intensity").toDouble(), 0.45);

        // The strap's quaternion is R = Rx(0.35) · Ry(0.45), z first.
        const QJsonObject strap = childNamed(garment, "strap");
        const QJsonObject q = strap.value("rotation").toObject();
        const QQuaternion rotation(float(q.value("w").toDouble()), float(q.value("x").toDouble()),
                                   float(q.value("y").toDouble()), float(q.value("z").toDouble()));
        const QQuaternion expected = scene::rotationFromEuler({0.35, 0.45, 0});
        // A quaternion and its negative describe the same rotation, so the sign of the dot product
        // is dropped. For unit quaternions it is the cosine of half the angle between them; the
        // limit allows a difference of about 0.0028 radians.
        QVERIFY(std::abs(QQuaternion::dotProduct(rotation, expected)) > 1 - 1e-6f);
        const QJsonObject strapMaterial = strap.value("geometry").toObject().value("material").toObject();
        QCOMPARE(strapMaterial.value("lightingModel").toString(), "default");
        QCOMPARE(strapMaterial.value("diffuse").toObject().value("colour").toObject().value("red").toDouble(), 0.12);

        const QJsonObject shadow = top[1].toObject().value("geometry").toObject().value("material").toObject();
        // The shadow is hidden by what stands in front of it, but as a translucent surface it must
        // not hide anything through the depth buffer.
        QCOMPARE(shadow.value("writesToDepthBuffer").toBool(), false);
        QCOMPARE(shadow.value("readsFromDepthBuffer").toBool(), true);
        QCOMPARE(shadow.value("diffuse").toObject().value("colour").toObject().value("alpha").toDouble(), 0.35);
    }

    void verticesAddTheArrays()
    {
        const Run run = runTool({"--product", "ORGANIC COTTON BOXER BRIEF", "--vertices"});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject root = QJsonDocument::fromJson(run.out).object().value("root").toObject();
        const QJsonObject body = childNamed(childNamed(root, "GarmentRoot"), "body").value("geometry").toObject();
        QCOMPARE(body.value("vertexCount").toInt(), 777);
        // Positions and uvs hold one entry for each vertex. Indices are counted singly, so 4320 of
        // them make 1440 triangles.
        QCOMPARE(body.value("positions").toArray().size(), 777);
        QCOMPARE(body.value("uvs").toArray().size(), 777);
        QCOMPARE(body.value("indices").toArray().size(), 4320);
        // Each normal is an array of its own, so the second index picks the x component.
        QCOMPARE(body.value("normals").toArray()[0].toArray()[0].toDouble(), -1.0);
    }

    void glbIsWritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("tee.glb");
        const Run run = runTool({"--product", "VARO SERIES BOXY GRAPHIC TEE", "--glb", path});
        QCOMPARE(run.exitCode, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("glTF"));
        // The GLB header stores the total file length as a little-endian number at byte 8; a
        // mismatch means a truncated file or wrong padding.
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData() + 8), quint32(bytes.size()));
        // The tee's four parts and its shadow; the four fabric materials share one embedded
        // normal map (the fixture folder has no tee texture, so they are grey).
        const quint32 jsonLength = qFromLittleEndian<quint32>(bytes.constData() + 12);
        // The JSON text starts at byte 20, after the 12-byte file header and the 8-byte chunk
        // header, whose first four bytes gave jsonLength.
        const QJsonObject gltf = QJsonDocument::fromJson(bytes.mid(20, jsonLength)).object();
        // One garment root, its four parts and the shadow make 6. Only the root and the shadow are
        // listed directly in the scene, which gives the 2 below.
        QCOMPARE(gltf.value("nodes").toArray().size(), 6);
        QCOMPARE(gltf.value("scenes").toArray()[0].toObject().value("nodes").toArray().size(), 2);
        QCOMPARE(gltf.value("materials").toArray().size(), 5);
        QCOMPARE(gltf.value("images").toArray().size(), 1);
        // Index 4 is the last of the five materials: the shadow's follows the four fabric ones.
        const QJsonObject shadow = gltf.value("materials").toArray()[4].toObject();
        QCOMPARE(shadow.value("alphaMode").toString(), "BLEND");
        QCOMPARE(shadow.value("doubleSided").toBool(), false);
    }

    // The arguments are valid and only the write fails, because the target's folder doesn't exist.
    // That is why the code is 1 and not the 2 of a usage error.
    void unwritableGlbFails()
    {
        const Run run = runTool({"--product", "VARO SERIES BOXY GRAPHIC TEE", "--glb", "/nonexistent-dir/x.glb"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("cannot write"));
    }
};

// Runs with a core application only, so the test needs no display.
QTEST_GUILESS_MAIN(SceneToolTest)
#include "tst_scenetool.moc"
