/*
 * Turns a scene tree into one GLB byte array: a JSON description followed by a single binary
 * chunk. A builder walks the nodes depth first, and each add method appends to one of the JSON
 * arrays or to the shared binary and returns the index by which its caller refers to the new
 * entry. Geometry is tessellated on the way, and its vertices, indices and images land in the same
 * binary, each behind its own buffer view. The walk must finish before the top-level JSON object
 * is put together, because that object copies the arrays as they stand. The container step comes
 * last and frames both parts.
 */
#include "SceneExport.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// These are the numeric codes that glTF takes over from OpenGL. They go into the JSON as they are,
// so each must match the bytes written next to it: 5126 with 4-byte floats, 5125 with 4-byte
// unsigned integers.
constexpr int componentFloat = 5126;
constexpr int componentUnsignedInt = 5125;
constexpr int targetArrayBuffer = 34962;
constexpr int targetElementArrayBuffer = 34963;
constexpr int modeTriangles = 4;

// glTF colour factors are linear; our colours are sRGB.
double linearFromSrgb(double c)
{
    // The sRGB curve is linear near black and a power curve above the threshold. For example, 0.5
    // gives (0.555 / 1.055)^2.4, about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Holds the state of one export. The arrays and the binary only grow, and the indices handed out
// are positions in them, so nothing may be removed or reordered once added. A second build on the
// same object would still carry the first one's entries.
class GlbBuilder {
public:
    QByteArray build(const scene::Scene& scene, const SceneDescription& description)
    {
        QJsonArray sceneNodes;
        // Starts below the root, so the root's own transform and geometry are not written.
        for (const auto& child : scene.root.children())
            sceneNodes.append(addNode(*child));

        QJsonObject gltf{
            {"asset", QJsonObject{{"version", "2.0"}, {"generator", "kestvane-scene"}}},
            {"scene", 0},
            {"scenes", QJsonArray{QJsonObject{{"name", description.productName}, {"nodes", sceneNodes}}}},
            {"nodes", m_nodes},
        };
        // glTF does not allow these lists to be present but empty, so a scene without geometry,
        // materials or textures leaves the matching keys out.
        if (!m_meshes.isEmpty())
            gltf.insert("meshes", m_meshes);
        if (!m_materials.isEmpty())
            gltf.insert("materials", m_materials);
        if (!m_textures.isEmpty()) {
            gltf.insert("textures", m_textures);
            gltf.insert("images", m_images);
        }
        if (!m_binary.isEmpty()) {
            gltf.insert("accessors", m_accessors);
            gltf.insert("bufferViews", m_bufferViews);
            // A buffer without a URI refers to the binary chunk of the same file. The length here
            // is the unpadded one; the chunk may be up to three bytes longer through its padding,
            // which the format permits.
            gltf.insert("buffers", QJsonArray{QJsonObject{{"byteLength", qint64(m_binary.size())}}});
        }
        return container(QJsonDocument(gltf).toJson(QJsonDocument::Compact));
    }

private:
    // Writes a node and its whole subtree and returns the node's index. A first node with two leaf
    // children gets 0 and the leaves get 1 and 2, although its JSON is stored last, when the
    // children's indices are known.
    int addNode(const scene::Node& node)
    {
        const int index = int(m_nodes.size());
        m_nodes.append(QJsonObject()); // reserve the index; children follow it
        const auto q = rotationQuaternion(node.eulerAngles);
        QJsonObject json{
            {"translation", QJsonArray{node.position.x, node.position.y, node.position.z}},
            {"rotation", QJsonArray{q[0], q[1], q[2], q[3]}},
            {"scale", QJsonArray{node.scale.x, node.scale.y, node.scale.z}},
        };
        if (!node.name.isEmpty())
            json.insert("name", node.name);
        // Each node with geometry gets a mesh entry of its own; only materials and textures are
        // looked up for reuse.
        if (node.geometry)
            json.insert("mesh", addMesh(*node.geometry, node.name));
        QJsonArray children;
        for (const auto& child : node.children())
            children.append(addNode(*child));
        if (!children.isEmpty())
            json.insert("children", children);
        m_nodes[index] = json;
        return index;
    }

    // Tessellates once and feeds all four accessors from the same arrays, so the indices match the
    // vertices they refer to. The mesh has a single primitive, which uses the geometry's first
    // material.
    int addMesh(const scene::Geometry& geometry, const QString& name)
    {
        const scene::MeshArrays arrays = scene::tessellate(geometry);
        // Only POSITION asks for bounds: glTF requires min and max there and leaves them optional
        // for other attributes.
        QJsonObject attributes{
            {"POSITION", addVectors(arrays.positions, true)},
            {"NORMAL", addVectors(arrays.normals, false)},
            {"TEXCOORD_0", addUvs(arrays.uvs)},
        };
        QJsonObject primitive{
            {"attributes", attributes},
            {"indices", addIndices(arrays.indices)},
            {"mode", modeTriangles},
        };
        if (geometry.firstMaterial)
            primitive.insert("material", addMaterial(*geometry.firstMaterial));
        QJsonObject mesh{{"primitives", QJsonArray{primitive}}};
        if (!name.isEmpty())
            mesh.insert("name", name);
        m_meshes.append(mesh);
        return int(m_meshes.size() - 1);
    }

    // Returns the index of the material, writing it on first use. Materials are told apart by
    // address, not by content: two equal objects give two entries. The addresses serve as keys
    // only while the scene is being exported, so the scene must not change during a build.
    int addMaterial(const scene::Material& material)
    {
        if (const auto found = m_materialIndex.constFind(&material); found != m_materialIndex.cend())
            return *found;
        QJsonObject pbr{{"metallicFactor", material.metalness}, {"roughnessFactor", material.roughness}};
        // Translucency is judged from the colour alone and only when no image replaces it. Without
        // "alphaMode" a glTF material is opaque and the alpha factor would have no effect.
        const bool isTranslucent = material.diffuseImage.isNull() && material.diffuseColor.alphaF() < 1;
        if (!material.diffuseImage.isNull()) {
            pbr.insert("baseColorTexture", QJsonObject{{"index", addTexture(material.diffuseImage, material.diffusePath)}});
        } else {
            const QColor c = material.diffuseColor;
            // Alpha is a coverage value, not a light intensity, so it skips the conversion to
            // linear that the other three channels need.
            pbr.insert("baseColorFactor", QJsonArray{linearFromSrgb(c.redF()), linearFromSrgb(c.greenF()),
                                                     linearFromSrgb(c.blueF()), double(c.alphaF())});
        }
        QJsonObject json{{"pbrMetallicRoughness", pbr}, {"doubleSided", material.doubleSided}};
        if (!material.normalMap.isNull())
            json.insert("normalTexture", QJsonObject{{"index", addTexture(material.normalMap, material.normalMapPath)},
                                                     {"scale", material.normalIntensity}});
        if (isTranslucent)
            json.insert("alphaMode", "BLEND");
        m_materials.append(json);
        const int index = int(m_materials.size() - 1);
        m_materialIndex.insert(&material, index);
        return index;
    }

    // One texture per source file: every material that uses it refers to the same image.
    int addTexture(const QImage& image, const QString& path)
    {
        // An image without a path is identified by its cache key, which QImage copies share as
        // long as they share their pixels. With a path, the first image seen under it is the one
        // stored, whether it came as a diffuse image or as a normal map.
        const QString key = path.isEmpty() ? QString::number(image.cacheKey()) : path;
        if (const auto found = m_textureIndex.constFind(key); found != m_textureIndex.cend())
            return *found;
        QString mimeType;
        const QByteArray bytes = encodedImage(image, path, mimeType);
        // Target 0 leaves the target out of the view, since an image is neither vertex nor index
        // data. Images and textures are appended in pairs, so a texture and its image have the
        // same index.
        m_images.append(QJsonObject{{"bufferView", addBufferView(bytes, 0)}, {"mimeType", mimeType}});
        m_textures.append(QJsonObject{{"source", int(m_images.size() - 1)}});
        const int index = int(m_textures.size() - 1);
        m_textureIndex.insert(key, index);
        return index;
    }

    // The file's own bytes when it is an 8-bit RGB or RGBA PNG (no loss, no work). Anything
    // else, grey PNGs included, is written anew as an RGB(A) PNG: some glTF importers load a
    // one-channel image as red only.
    static QByteArray encodedImage(const QImage& image, const QString& path, QString& mimeType)
    {
        mimeType = QStringLiteral("image/png");
        if (!path.isEmpty()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = file.readAll();
                if (isRgbPng(bytes))
                    return bytes;
            }
        }
        // Reached when there is no path, when the file cannot be opened or when its format does
        // not qualify; the pixels then come from the decoded image. Deeper channels are reduced to
        // 8 bits here.
        const QImage converted =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(converted);
        return bytes;
    }

    static bool isRgbPng(const QByteArray& bytes)
    {
        // Signature, then the IHDR chunk: bit depth at byte 24, colour type at byte 25.
        if (!bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.size() < 26 || bytes.mid(12, 4) != "IHDR")
            return false;
        const int bitDepth = quint8(bytes[24]);
        const int colourType = quint8(bytes[25]);
        // Type 2 is RGB and type 6 is RGBA. Grey (0 and 4) and palette (3) images fail, as do
        // 16-bit ones, and the caller encodes them anew.
        return bitDepth == 8 && (colourType == 2 || colourType == 6);
    }

    int addVectors(const std::vector<scene::Vec3>& vectors, bool withBounds)
    {
        // The buffer starts uninitialised, so the loop has to fill exactly 12 bytes per vector:
        // two vectors make 24 bytes.
        QByteArray bytes(qsizetype(vectors.size() * 3 * sizeof(float)), Qt::Uninitialized);
        float minimum[3] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::max()};
        float maximum[3] = {-minimum[0], -minimum[1], -minimum[2]};
        char* out = bytes.data();
        for (const auto& v : vectors) {
            const float components[3] = {float(v.x), float(v.y), float(v.z)};
            for (int c = 0; c < 3; ++c) {
                // The bounds are taken after the narrowing to float, so they equal the stored
                // values exactly. Bounds from the original components could differ from the stored
                // data by a rounding step.
                minimum[c] = std::min(minimum[c], components[c]);
                maximum[c] = std::max(maximum[c], components[c]);
                qToLittleEndian(components[c], out);
                out += sizeof(float);
            }
        }
        QJsonObject accessor{
            {"bufferView", addBufferView(bytes, targetArrayBuffer)},
            {"componentType", componentFloat},
            {"count", qint64(vectors.size())},
            {"type", "VEC3"},
        };
        // For an empty list the bounds still hold their starting extremes, which must not reach
        // the file.
        if (withBounds && !vectors.empty()) {
            accessor.insert("min", QJsonArray{minimum[0], minimum[1], minimum[2]});
            accessor.insert("max", QJsonArray{maximum[0], maximum[1], maximum[2]});
        }
        return addAccessor(accessor);
    }

    int addUvs(const std::vector<scene::Vec2>& uvs)
    {
        QByteArray bytes(qsizetype(uvs.size() * 2 * sizeof(float)), Qt::Uninitialized);
        char* out = bytes.data();
        for (const auto& uv : uvs) {
            // Both use the image's top-left corner as (0, 0): stored as generated.
            qToLittleEndian(float(uv.x), out);
            qToLittleEndian(float(uv.y), out + sizeof(float));
            out += 2 * sizeof(float);
        }
        return addAccessor({{"bufferView", addBufferView(bytes, targetArrayBuffer)},
                            {"componentType", componentFloat},
                            {"count", qint64(uvs.size())},
                            {"type", "VEC2"}});
    }

    int addIndices(const std::vector<qint32>& indices)
    {
        QByteArray bytes(qsizetype(indices.size() * sizeof(quint32)), Qt::Uninitialized);
        char* out = bytes.data();
        for (qint32 i : indices) {
            // Indices are expected to be zero or greater; the cast would turn a negative one into
            // a huge index.
            qToLittleEndian(quint32(i), out);
            out += sizeof(quint32);
        }
        return addAccessor({{"bufferView", addBufferView(bytes, targetElementArrayBuffer)},
                            {"componentType", componentUnsignedInt},
                            {"count", qint64(indices.size())},
                            {"type", "SCALAR"}});
    }

    int addAccessor(const QJsonObject& accessor)
    {
        m_accessors.append(accessor);
        return int(m_accessors.size() - 1);
    }

    // Appends the bytes to the shared binary and returns the index of a view on them. Padding
    // comes first because float and 32-bit accessors must start at a multiple of 4, and an encoded
    // image can have any length. After 70 bytes, two zeros are added and the next view starts at
    // 72. The offset has to be read after the padding and before the append.
    int addBufferView(const QByteArray& bytes, int target)
    {
        while (m_binary.size() % 4 != 0)
            m_binary.append('\0');
        QJsonObject view{{"buffer", 0}, {"byteOffset", qint64(m_binary.size())}, {"byteLength", qint64(bytes.size())}};
        if (target != 0)
            view.insert("target", target);
        m_binary.append(bytes);
        m_bufferViews.append(view);
        return int(m_bufferViews.size() - 1);
    }

    // The GLB container: a 12-byte header, the JSON chunk padded with spaces, the binary
    // chunk padded with zeros.
    QByteArray container(QByteArray json) const
    {
        // Both chunks must end on a 4-byte boundary, and the chunk lengths below include the
        // padding. Spaces are harmless after the JSON text, where zero bytes would not be valid.
        while (json.size() % 4 != 0)
            json.append(' ');
        QByteArray binary = m_binary;
        while (binary.size() % 4 != 0)
            binary.append('\0');
        const bool hasBinary = !binary.isEmpty();
        // Each chunk has 8 bytes of its own for length and type. JSON of 101 bytes and a binary of
        // 50 are padded to 104 and 52, so the total is 12 + 8 + 104 + 8 + 52 = 184. Without binary
        // data the second chunk is left out altogether.
        const quint32 total = 12 + 8 + quint32(json.size()) + (hasBinary ? 8 + quint32(binary.size()) : 0);

        QByteArray out;
        const auto appendWord = [&out](quint32 word) {
            char bytes[4];
            qToLittleEndian(word, bytes);
            out.append(bytes, 4);
        };
        appendWord(0x46546C67); // "glTF"
        // The version of the container format.
        appendWord(2);
        appendWord(total);
        appendWord(quint32(json.size()));
        appendWord(0x4E4F534A); // "JSON"
        out.append(json);
        if (hasBinary) {
            appendWord(quint32(binary.size()));
            appendWord(0x004E4942); // "BIN"
            out.append(binary);
        }
        return out;
    }

    QJsonArray m_nodes, m_meshes, m_materials, m_textures, m_images, m_accessors, m_bufferViews;
    QHash<const scene::Material*, int> m_materialIndex;
    QHash<QString, int> m_textureIndex;
    QByteArray m_binary;
};

} // namespace

QByteArray sceneToGlb(const scene::Scene& scene, const SceneDescription& description)
{
    // A fresh builder per call keeps the indices and lookup tables of separate exports apart.
    return GlbBuilder().build(scene, description);
}
