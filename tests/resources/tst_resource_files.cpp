// The committed resources: every texture the app can ask for is there as a real file, the
// meshes' plain-fabric squares stay plain, the normal map tiles, the brand marks are
// compiled in, and every file matches what the generator makes today.
#include "BrandMarks.h"
#include "FabricTexture.h"
#include "ProductsData.h"
#include "ResourceLocator.h"
#include "TextureRecipe.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QtTest>

#include <cmath>

namespace {

ResourceLocator sourceTree()
{
    return ResourceLocator(QStringLiteral(KESTVANE_SOURCE_RESOURCES_DIR) + QStringLiteral("/files"));
}

// A name without a loadable file gives a null image, which callers must check before they measure
// pixels.
QImage looseImage(const QString& name)
{
    return QImage(sourceTree().looseFile(name, QStringLiteral("png")));
}

// Every texture name a screen can hand to the 3D viewer: each product's own texture (and
// its colourways'), and what the detail sheet resolves for tops and hoodies.
QStringList requestedTextures()
{
    QStringList keys;
    for (const Product& product : ProductsData::sampleProducts()) {
        keys << product.texture3DName.value_or(product.imageName());
        // A colourway without its own texture adds an empty string, which is removed again below.
        for (const ProductColorVariant& variant : product.colorVariants.value_or(QList<ProductColorVariant>{}))
            keys << variant.texture3DName.value_or(QString());
    }
    keys << "tex_tee_core_white" << "tex_tee_core_black" << "tex_tee_varo_white" << "tex_tee_varo_black"
         << "tex_tee_stencil_white" << "tex_tee_stencil_black" << "tex_tee_woodcut_white" << "tex_tee_woodcut_black"
         << "tex_hoodie_core_black" << "tex_hoodie_brimlow_black" << "tex_hoodie_stencil_black"
         << "tex_hoodie_woodcut_black";
    keys.removeAll(QString());
    // Products can share a texture; one entry per key keeps the data row names unique.
    keys.removeDuplicates();
    return keys;
}

// Both figures are on a scale from 0 (black) to 1 (white).
struct Stats {
    double mean = 0;
    double spread = 0; // standard deviation
};

// Measures the grey level inside a UV rectangle, with the spread taken as the root of the mean
// square minus the squared mean. The rectangle must cover at least one whole pixel, because the
// sums are divided by the pixel count.
Stats greyStats(const QImage& image, const UvRect& r, bool vZeroAtTop)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    // Rounding inwards leaves out pixels that the rectangle only partly covers. With a width of
    // 1024, u from 0.1 to 0.3 gives columns 103 to 306.
    const int x0 = int(std::ceil(r.u0 * grey.width())), x1 = int(std::floor(r.u1 * grey.width()));
    // Image rows count from the top. If v starts at the bottom, v from 0.2 to 0.5 becomes the rows
    // from 0.5 to 0.8 of the height.
    const double rowTop = vZeroAtTop ? r.v0 : 1 - r.v1, rowBottom = vZeroAtTop ? r.v1 : 1 - r.v0;
    const int y0 = int(std::ceil(rowTop * grey.height())), y1 = int(std::floor(rowBottom * grey.height()));
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double g = grey.pixelColor(x, y).valueF();
            sum += g;
            sum2 += g * g;
            ++n;
        }
    }
    const double mean = sum / n;
    // On an even area rounding can push the difference just below zero, and the root would then be
    // NaN.
    return {mean, std::sqrt(std::max(0.0, sum2 / n - mean * mean))};
}

// What the turntable videos must be, read from the MP4 boxes themselves.
struct Mp4Facts {
    QStringList sampleEntries; // codec of each track ("avc1" is H.264)
    double durationSeconds = 0;
    // Rate and frame count come from the first entry of the track's time-to-sample table, so they
    // describe the whole track when all frames last equally long.
    double videoFrameRate = 0;
    quint32 videoFrames = 0;
};

// MP4 numbers are big-endian: the bytes 00 00 02 58 give 600. A read past the end gives 0, which
// walkBoxes takes as a box size that ends the walk.
quint32 be32(const QByteArray& data, qsizetype at)
{
    if (at + 4 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

// Walks the boxes between begin and end and calls itself for the containers. The timescale and the
// track flag are references because they are set in one box and needed in a later one at another
// depth: mdhd and hdlr come first, then stts inside minf and stbl.
void walkBoxes(const QByteArray& data, qsizetype begin, qsizetype end, Mp4Facts& facts, quint32& mediaTimescale,
               bool& inVideoTrack)
{
    static const QSet<QByteArray> containers{"moov", "trak", "mdia", "minf", "stbl"};
    qsizetype at = begin;
    while (at + 8 <= end) {
        const qsizetype size = be32(data, at);
        const QByteArray type = data.mid(at + 4, 4);
        // The size includes the 8 header bytes, so a smaller one cannot move the walk forward;
        // size 0 would loop for ever. A box reaching past its parent ends this level too.
        if (size < 8 || at + size > end)
            return;
        const qsizetype body = at + 8;
        // A new track must not inherit the flag of the one before; its own hdlr box sets it again.
        if (type == "trak")
            inVideoTrack = false;
        if (containers.contains(type)) {
            walkBoxes(data, body, at + size, facts, mediaTimescale, inVideoTrack);
        } else if (type == "mvhd" && data[body] == 0) {
            // In version 0 the timescale lies 12 bytes into the body and the duration 16, so 2400
            // units at 600 per second make 4 seconds. Version 1 has wider time fields and other
            // offsets, and is passed over.
            facts.durationSeconds = double(be32(data, body + 16)) / be32(data, body + 12);
        } else if (type == "mdhd" && data[body] == 0) {
            mediaTimescale = be32(data, body + 12);
        } else if (type == "hdlr") {
            inVideoTrack = data.mid(body + 8, 4) == "vide";
        } else if (type == "stsd") {
            // The first sample entry starts after version and count, 8 bytes in, and its own size
            // precedes the codec name. This runs for every track, so a sound track would add a
            // second name.
            facts.sampleEntries << QString::fromLatin1(data.mid(body + 12, 4));
        } else if (type == "stts" && inVideoTrack && be32(data, body + 4) >= 1) {
            // The entry holds a number of frames and the length of each in timescale units: 15360
            // units per second and 512 per frame make 30 frames per second.
            facts.videoFrames = be32(data, body + 8);
            facts.videoFrameRate = double(mediaTimescale) / be32(data, body + 12);
        }
        at += size;
    }
}

// A file that cannot be opened gives empty facts, which then fail the codec comparison.
Mp4Facts mp4Facts(const QString& path)
{
    QFile file(path);
    Mp4Facts facts;
    if (!file.open(QIODevice::ReadOnly))
        return facts;
    const QByteArray data = file.readAll();
    quint32 timescale = 0;
    bool inVideoTrack = false;
    walkBoxes(data, 0, data.size(), facts, timescale, inVideoTrack);
    return facts;
}

// Selects the layouts whose textures get a row in the sleeve check.
bool isShell(const TextureSpec& spec)
{
    return spec.layout == GarmentLayout::Top || spec.layout == GarmentLayout::Hoodie ||
           spec.layout == GarmentLayout::Jacket;
}

} // namespace

// Each slot ending in _data fills the table for the slot of the same name, which runs once per
// row. Rows are named after the resource, so a failure says which file is wrong. The slots share
// no state and can run alone.
class ResourceFilesTest : public QObject {
    Q_OBJECT

private slots:
    void everyRequestedTextureIsAFile_data();
    void everyRequestedTextureIsAFile();
    void generatorKnowsEveryRequestedTexture();
    void sleeveAndPocketSquaresArePlain_data();
    void sleeveAndPocketSquaresArePlain();
    void texturesLookLikeTheirColour_data();
    void texturesLookLikeTheirColour();
    void normalMapTilesAndFacesOutwards();
    void brandMarksAreCompiledIn_data();
    void brandMarksAreCompiledIn();
    void productImagesAreTransparentRenders_data();
    void productImagesAreTransparentRenders();
    void turntableVideosAreH264Loops_data();
    void turntableVideosAreH264Loops();
    void resourceFolderStaysSmall();
    void committedFilesMatchTheGenerator_data();
    void committedFilesMatchTheGenerator();
};

void ResourceFilesTest::everyRequestedTextureIsAFile_data()
{
    QTest::addColumn<QString>("key");
    for (const QString& key : requestedTextures())
        QTest::newRow(qPrintable(key)) << key;
}

void ResourceFilesTest::everyRequestedTextureIsAFile()
{
    QFETCH(QString, key);
    const QImage image = looseImage(key);
    QVERIFY2(!image.isNull(), qPrintable(key + " has no loadable resources/files/" + key + ".png"));
    QCOMPARE(image.width(), image.height());
    QVERIFY(image.width() <= 1024);
}

// Other slots take their rows from allTextureKeys(), so a requested key absent from that list
// would escape their checks.
void ResourceFilesTest::generatorKnowsEveryRequestedTexture()
{
    const QStringList generated = allTextureKeys();
    for (const QString& key : requestedTextures()) {
        QVERIFY2(generated.contains(key), qPrintable(key));
        QVERIFY2(textureSpec(key).has_value(), qPrintable(key));
    }
}

void ResourceFilesTest::sleeveAndPocketSquaresArePlain_data()
{
    QTest::addColumn<QString>("key");
    for (const QString& key : allTextureKeys()) {
        // The dereference relies on every listed key having a spec.
        if (isShell(*textureSpec(key)))
            QTest::newRow(qPrintable(key)) << key;
    }
}

void ResourceFilesTest::sleeveAndPocketSquaresArePlain()
{
    QFETCH(QString, key);
    const TextureSpec spec = *textureSpec(key);
    const QImage image = looseImage(key);
    QVERIFY(!image.isNull());
    // The orientation decides which image rows a v range means; with the wrong one the check would
    // measure another part of the garment.
    const bool top = committedOrientation.vZeroAtTop;
    // The sleeves magnify this square many times over: any pattern in it would show.
    const Stats sleeve = greyStats(image, sleeveUvSquare, top);
    // One step of an 8-bit grey is about 0.0039, so the square may vary by roughly a single level.
    QVERIFY2(sleeve.spread < 0.004, qPrintable(QString::number(sleeve.spread)));
    if (spec.layout == GarmentLayout::Hoodie) {
        // The kangaroo pocket shows plain fabric, never a piece of the print.
        const Stats pocket = greyStats(image, pocketUvRect, top);
        QVERIFY2(pocket.spread < 0.03, qPrintable(QString::number(pocket.spread)));
        // A flat area of the print would pass the spread check, so the pocket must also match the
        // sleeve's shade, to within about 8 of 255 levels.
        QVERIFY(std::abs(pocket.mean - sleeve.mean) < 0.03);
    }
}

void ResourceFilesTest::texturesLookLikeTheirColour_data()
{
    QTest::addColumn<QString>("key");
    for (const QString& key : allTextureKeys())
        QTest::newRow(qPrintable(key)) << key;
}

void ResourceFilesTest::texturesLookLikeTheirColour()
{
    QFETCH(QString, key);
    const QImage image = looseImage(key);
    QVERIFY(!image.isNull());
    // The rectangle is the full image, so the orientation flag makes no difference here.
    const Stats whole = greyStats(image, {0, 0, 1, 1}, true);
    // The key's ending decides what is expected: anything not named white must be dark, so a
    // mid-tone texture would fail either way.
    if (key.endsWith("_white"))
        QVERIFY2(whole.mean > 0.8, qPrintable(QString::number(whole.mean)));
    else
        QVERIFY2(whole.mean < 0.2, qPrintable(QString::number(whole.mean)));
    // A woven texture, not a flat fill.
    QVERIFY(whole.spread > 0.003);
}

void ResourceFilesTest::normalMapTilesAndFacesOutwards()
{
    const QImage normal = looseImage("fabric_normal").convertToFormat(QImage::Format_RGB32);
    // Converting a null image gives a null image, so a missing file is still caught after the
    // conversion.
    QVERIFY(!normal.isNull());
    QCOMPARE(normal.width(), normal.height());
    double edgeJump = 0, innerJump = 0, blue = 0;
    const int n = normal.width();
    for (int i = 0; i < n; ++i) {
        // Across the wrap (last column to first) the map changes no more than inside it.
        edgeJump += std::abs(qRed(normal.pixel(n - 1, i)) - qRed(normal.pixel(0, i))) +
                    std::abs(qGreen(normal.pixel(i, n - 1)) - qGreen(normal.pixel(i, 0)));
        // The jump between the two middle columns and rows is the yardstick for the jump across
        // the wrap.
        innerJump += std::abs(qRed(normal.pixel(n / 2 - 1, i)) - qRed(normal.pixel(n / 2, i))) +
                     std::abs(qGreen(normal.pixel(i, n / 2 - 1)) - qGreen(normal.pixel(i, n / 2)));
        blue += qBlue(normal.pixel(i, i));
    }
    // The extra n allows one level for each i, so rounding does not fail a very smooth map. With n
    // = 512 and an inner jump of 2000 the limit is 3512.
    QVERIFY2(edgeJump <= innerJump * 1.5 + n, qPrintable(QString("%1 vs %2").arg(edgeJump).arg(innerJump)));
    QVERIFY(innerJump > 0); // there is a knit at all
    // Blue stores the outward part of the normal, from -1 at 0 to 1 at 255; 200 stands for about
    // 0.57. The diagonal serves as the sample.
    QVERIFY(blue / n > 200); // tangent-space normals point out of the surface
}

void ResourceFilesTest::brandMarksAreCompiledIn_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("splash logo") << "BrandLogoAsset";
    QTest::newRow("header emblem") << "ThreeVexilIcon";
}

void ResourceFilesTest::brandMarksAreCompiledIn()
{
    QFETCH(QString, name);
    // With no loose folder given, a file on disk cannot stand in for a mark that was not compiled
    // in.
    const QString path = ResourceLocator(QString()).asset(name);
    QVERIFY2(!path.isEmpty(), qPrintable(name + " is not compiled into kestvane_resources"));
    const QImage image(path);
    QVERIFY(!image.isNull());
    QVERIFY(image.hasAlphaChannel());
    // Monochrome, and readable on black and on white: it has opaque black and opaque white.
    int dark = 0, light = 0, coloured = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Soft edges are partly transparent and say little about the mark's own colours, so
            // only nearly opaque pixels count.
            if (c.alpha() < 250)
                continue;
            dark += c.lightness() < 20;
            light += c.lightness() > 235;
            coloured += c.hslSaturation() > 10;
        }
    }
    QVERIFY(dark > 0);
    QVERIFY(light > 0);
    QCOMPARE(coloured, 0);
}

void ResourceFilesTest::productImagesAreTransparentRenders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    for (const Product& product : ProductsData::sampleProducts()) {
        // Every product has the small image; the large one gets a row only where the product names
        // it.
        QTest::newRow(qPrintable(product.imageName())) << product.imageName() << 256;
        if (product.heroImageName)
            QTest::newRow(qPrintable(*product.heroImageName)) << *product.heroImageName << 1200;
    }
}

void ResourceFilesTest::productImagesAreTransparentRenders()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    const QImage image = looseImage(name).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(name));
    // This has to come before the pixel reads below, which take their bounds from the expected
    // size and not from the image.
    QCOMPARE(image.size(), QSize(size, size));
    // Transparent round the garment, and a garment that fills a good part of the frame.
    for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    qsizetype opaque = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            opaque += qAlpha(image.pixel(x, y)) == 255;
    }
    // One fortieth of the frame is 1638 pixels at size 256 and 36000 at 1200. Only fully opaque
    // pixels are counted.
    QVERIFY2(opaque > qsizetype(size) * size / 40, qPrintable(QString::number(opaque))); // the belt is the slightest
}

// The rows are the colourways of the first sample product.
void ResourceFilesTest::turntableVideosAreH264Loops_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    const Product& tee = ProductsData::sampleProducts().first();
    for (const ProductColorVariant& variant : tee.colorVariants.value_or(QList<ProductColorVariant>{}))
        QTest::newRow(qPrintable(variant.videoName())) << variant.videoName() << variant.videoExtension();
}

void ResourceFilesTest::turntableVideosAreH264Loops()
{
    QFETCH(QString, name);
    QFETCH(QString, extension);
    const QString path = sourceTree().looseFile(name, extension);
    QVERIFY2(!path.isEmpty(), qPrintable(name + "." + extension + " is missing"));
    const Mp4Facts facts = mp4Facts(path);
    QCOMPARE(facts.sampleEntries, QStringList{"avc1"}); // one H.264 track, no sound
    QVERIFY2(facts.durationSeconds >= 2 && facts.durationSeconds <= 8, qPrintable(QString::number(facts.durationSeconds)));
    QCOMPARE(facts.videoFrameRate, 30.0);
    // The length comes from the movie header and the count from the track, so this checks one
    // against the other: 4 seconds need 120 frames. Rounding covers a length that is not a whole
    // number of frames.
    QCOMPARE(facts.videoFrames, quint32(qRound(facts.durationSeconds * 30)));
}

void ResourceFilesTest::resourceFolderStaysSmall()
{
    qint64 total = 0;
    // The sum covers the whole resources directory with its subfolders, not just the files folder
    // that the other slots read.
    QDirIterator it(QStringLiteral(KESTVANE_SOURCE_RESOURCES_DIR), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // fileInfo() describes the entry that next() has just stepped to, so the step must come
        // first.
        it.next();
        total += it.fileInfo().size();
    }
    QVERIFY2(total < 12 * 1024 * 1024, qPrintable(QString("%1 bytes").arg(total)));
}

void ResourceFilesTest::committedFilesMatchTheGenerator_data()
{
    QTest::addColumn<QString>("name");
    for (const QString& key : allTextureKeys())
        QTest::newRow(qPrintable(key)) << key;
    QTest::newRow("fabric_normal") << "fabric_normal";
    QTest::newRow("BrandLogoAsset") << "BrandLogoAsset";
    QTest::newRow("ThreeVexilIcon") << "ThreeVexilIcon";
}

// Builds each resource afresh and compares it pixel by pixel with no tolerance, so the generator
// must give the same result on every run. Brand marks are read from the compiled-in resources, the
// rest from the source folder.
void ResourceFilesTest::committedFilesMatchTheGenerator()
{
    QFETCH(QString, name);
    QImage generated;
    QImage committed;
    if (name == "fabric_normal") {
        generated = fabricNormalMap(normalMapSize, committedOrientation);
        committed = looseImage(name);
    } else if (name == "BrandLogoAsset" || name == "ThreeVexilIcon") {
        generated = name == "BrandLogoAsset" ? BrandMarks::logo(BrandMarks::logoSize) : BrandMarks::emblem(BrandMarks::emblemSize);
        committed = QImage(ResourceLocator(QString()).asset(name));
    } else {
        generated = fabricTexture(*textureSpec(name), textureSize, committedOrientation);
        committed = looseImage(name);
    }
    QVERIFY(!committed.isNull());
    // A decoded PNG may use another pixel format than the generated image, so both are converted
    // first. Alpha takes part only if the generated image has it.
    const QImage::Format format = generated.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QVERIFY2(committed.convertToFormat(format) == generated.convertToFormat(format),
             "regenerate the resources: the committed file differs from the generator's output");
}

QTEST_MAIN(ResourceFilesTest)
#include "tst_resource_files.moc"
