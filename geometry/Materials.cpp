#include "GarmentEngine.h"

#include "ResourceLocator.h"

#include <QDateTime>
#include <QFileInfo>
#include <QCache>
#include <QImageReader>

#include <algorithm>
#include <mutex>

namespace Kestvane3DGeometryEngine {

namespace {

constexpr double fallbackGreyLevel = 0.12;
constexpr double normalMapIntensity = 0.45;
const QString normalMapName = QStringLiteral("fabric_normal");

struct CachedImage {
    QDateTime modified;
    qint64 size = -1;
    QImage image; // null when the file did not decode
};

// Enough for every texture of the collection (1024² each) and the normal map at once; the
// least recently used images go first beyond that.
constexpr int cacheBudgetKilobytes = 192 * 1024;

struct ImageCache {
    std::mutex mutex;
    bool enabled = true;
    QCache<QString, CachedImage> images{cacheBudgetKilobytes};
};

ImageCache& imageCache()
{
    static ImageCache cache;
    return cache;
}

QImage decode(const QString& path)
{
    QImageReader reader(path);
    return reader.read();
}

// Decodes an image file, or returns the image decoded earlier from the same unchanged file.
// QImage is implicitly shared, so every material gets the same pixels without a copy.
QImage loadImage(const QString& path)
{
    ImageCache& cache = imageCache();
    bool enabled;
    {
        std::lock_guard lock(cache.mutex);
        enabled = cache.enabled;
    }
    if (!enabled)
        return decode(path);
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    {
        std::lock_guard lock(cache.mutex);
        if (const CachedImage* found = cache.images.object(path); found && found->modified == modified && found->size == size)
            return found->image;
    }
    QImage image = decode(path);
    std::lock_guard lock(cache.mutex);
    const qsizetype kilobytes = std::max<qsizetype>(1, image.sizeInBytes() / 1024);
    cache.images.insert(path, new CachedImage{modified, size, image}, kilobytes);
    return image;
}

} // namespace

namespace TextureImageCache {

void setEnabled(bool enabled)
{
    ImageCache& cache = imageCache();
    std::lock_guard lock(cache.mutex);
    cache.enabled = enabled;
    if (!enabled)
        cache.images.clear();
}

bool isEnabled()
{
    ImageCache& cache = imageCache();
    std::lock_guard lock(cache.mutex);
    return cache.enabled;
}

void clear()
{
    ImageCache& cache = imageCache();
    std::lock_guard lock(cache.mutex);
    cache.images.clear();
}

} // namespace TextureImageCache

std::shared_ptr<scene::Material> createMaterial(const QString& textureName, double roughness, double metalness)
{
    return createMaterial(ResourceLocator::current(), textureName, roughness, metalness);
}

std::shared_ptr<scene::Material> createMaterial(const ResourceLocator& resources, const QString& textureName,
                                                double roughness, double metalness)
{
    auto material = std::make_shared<scene::Material>();
    material->lightingModel = scene::LightingModel::PhysicallyBased;
    material->roughness = roughness;
    material->metalness = metalness;
    material->doubleSided = true;

    // Diffuse: the loose PNG file first, then the compiled-in asset, then a dark grey.
    bool hasDiffuseImage = false;
    if (const QString file = resources.looseFile(textureName, QStringLiteral("png")); !file.isEmpty()) {
        if (QImage image = loadImage(file); !image.isNull()) {
            material->diffuseImage = std::move(image);
            material->diffuseSource = scene::DiffuseSource::File;
            material->diffusePath = file;
            hasDiffuseImage = true;
        }
    }
    if (!hasDiffuseImage) {
        if (const QString asset = resources.asset(textureName); !asset.isEmpty()) {
            // An asset that does not decode is treated as missing rather than shown blank.
            if (QImage image = loadImage(asset); !image.isNull()) {
                material->diffuseImage = std::move(image);
                material->diffuseSource = scene::DiffuseSource::Asset;
                material->diffusePath = asset;
                hasDiffuseImage = true;
            }
        }
    }
    if (!hasDiffuseImage) {
        material->diffuseSource = scene::DiffuseSource::Colour;
        material->diffuseColor = QColor::fromRgbF(fallbackGreyLevel, fallbackGreyLevel, fallbackGreyLevel, 1);
    }

    // One shared fabric normal map, whatever the texture.
    if (const QString file = resources.looseFile(normalMapName, QStringLiteral("png")); !file.isEmpty()) {
        if (QImage image = loadImage(file); !image.isNull()) {
            material->normalMap = std::move(image);
            material->normalMapPath = file;
            material->normalIntensity = normalMapIntensity;
        }
    }
    return material;
}

} // namespace Kestvane3DGeometryEngine
