/*
 * Renders sample products to PNG pictures, contact sheets and turning video clips, one job per
 * flag or path set in RenderJobs. Jobs share no state except the log stream and run one after
 * another; each returns false on failure, and the remaining jobs still run. Still pictures and
 * sheets ask for a fresh render per view, while the turnaround strip and the clips keep one
 * ProductRenderer and change only its yaw. Product pictures are then cropped and centred, and the
 * clips pass through temporary frame files to an ffmpeg process.
 */
#include "Renders.h"

#include "OffscreenRender.h"
#include "ProductsData.h"
#include "StrokeFont.h"

#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float pi = std::numbers::pi_v<float>;

// The viewer's "ANGLED" preset: the front three-quarter view the shop shows first.
constexpr float threeQuarterYaw = pi / 4;
constexpr float threeQuarterPitch = 0.18f;
constexpr float defaultZoom = 3.6f;
constexpr float videoZoom = 4.8f; // the whole tee, sleeves included, in frame

constexpr int productImageSize = 256; // the drawer's 40-point slot and small media views, at 2x
constexpr int heroImageSize = 1200;   // a full-width hero in the 600-point window, at 2x
constexpr int videoSize = 720;
// Also handed to ffmpeg as the -g value, so changing the clip length moves the longest gap between
// keyframes with it.
constexpr int videoFrames = 120; // 4 s at 30 frames per second, one full turn
constexpr int videoFps = 30;
const QColor videoBackground(0xED, 0xED, 0xEB);

// The format is given explicitly, so the suffix of `path` does not choose it. The target folder
// must already exist, since nothing here creates it and the write then fails. Both outcomes are
// logged, so callers need only pass the result on.
bool savePng(const QImage& image, const QString& path, QTextStream& log)
{
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        log << "error: cannot write " << path << ": " << writer.errorString() << Qt::endl;
        return false;
    }
    log << "wrote " << QDir::current().relativeFilePath(path) << Qt::endl;
    return true;
}

// The garment cut out of its transparent frame, centred in a square of `size` with a small
// margin, so every image slot shows the garment at the same fill.
QImage fitted(const QImage& render, int size)
{
    // One 32-bit value per pixel lets the loops below walk each scan line as QRgb. Premultiplied
    // alpha also keeps the smooth scaling from pulling dark colour in from transparent neighbours.
    QImage argb = render.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Product pictures go on cards and lists of their own: no contact shadow. The shadow is
    // the only translucent black in the render (alpha 0.35); the garment is opaque.
    for (int y = 0; y < argb.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(argb.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // The shadow's 0.35 is an alpha of about 89, well under 115, so it is cleared. Soft
            // edge pixels of the garment below the same limit go with it, while one at 128 stays.
            if (qAlpha(line[x]) < 115)
                line[x] = 0;
        }
    }
    // The bounds start inside out, so the first visible pixel sets all four of them. If no pixel
    // is visible they stay that way, which is what the `right < left` test below detects.
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            // After the clearing pass a pixel has alpha 0 or at least 115, so this test merely
            // tells cleared pixels from kept ones.
            if (qAlpha(line[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    QImage out(size, size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    // A render with nothing visible gives an empty square. Going on would build a box of negative
    // width and scale by it.
    if (right < left)
        return out;
    // The bounds are inclusive, hence the + 1: a garment one pixel wide has left equal to right.
    const QRectF box(left, top, right - left + 1, bottom - top + 1);
    const double margin = size * 0.06;
    // The tighter side decides the scale, so proportions hold. With size 256 the margin is 15.36
    // and 225.28 pixels remain; a box of 300 by 400 scales by 0.5632 to 168.96 by 225.28 and is
    // drawn at x 43.52, y 15.36.
    const double scale = std::min((size - 2 * margin) / box.width(), (size - 2 * margin) / box.height());
    const QSizeF target = box.size() * scale;
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF((size - target.width()) / 2, (size - target.height()) / 2, target.width(), target.height()),
                      argb, box);
    painter.end();
    return out.convertToFormat(QImage::Format_ARGB32);
}

// Renders twice as large as needed and scales down: smoother edges than 4x multisampling.
QImage renderProduct(const Product& product, float yaw, float pitch, int size, QString* error)
{
    RenderOptions options;
    options.yaw = yaw;
    options.pitch = pitch;
    options.zoom = defaultZoom;
    // The picture comes back at this doubled size. The reduction happens in fitted(), which scales
    // the garment's own box rather than the whole frame.
    options.size = QSize(size * 2, size * 2);
    return renderProductImage(product, options, error);
}

// A product that fails to render is logged and passed over so the others still get their pictures.
// If its small picture fails, its hero is not attempted either.
bool productImages(const QDir& files, QTextStream& log)
{
    bool ok = true;
    for (const Product& product : ProductsData::sampleProducts()) {
        QString error;
        const QImage render = renderProduct(product, threeQuarterYaw, threeQuarterPitch, productImageSize, &error);
        if (render.isNull()) {
            log << "error: " << product.name() << ": " << error << Qt::endl;
            ok = false;
            continue;
        }
        // &= always evaluates its right-hand side, so a file is still written after an earlier
        // failure; `ok = ok && ...` would stop writing at the first one.
        ok &= savePng(fitted(render, productImageSize), files.filePath(product.imageName() + QStringLiteral(".png")), log);
        // The hero is rendered again at its own size, 2400 pixels before fitting, instead of being
        // enlarged from the small picture.
        if (product.heroImageName) {
            const QImage hero = renderProduct(product, threeQuarterYaw, threeQuarterPitch, heroImageSize, &error);
            if (hero.isNull()) {
                log << "error: " << product.name() << " hero: " << error << Qt::endl;
                ok = false;
                continue;
            }
            ok &= savePng(fitted(hero, heroImageSize), files.filePath(*product.heroImageName + QStringLiteral(".png")), log);
        }
    }
    return ok;
}

// One cell of a sheet. The texture is held apart from the product so that designSheet() can dress
// the same garment in several designs.
struct SheetEntry {
    Product product;
    QString texture;
};

// A grid of front views, each labelled with the product and the texture it wears.
bool sheet(const QList<SheetEntry>& entries, const QString& path, QTextStream& log)
{
    const int cell = 360, label = 40, columns = 5;
    // Rounds up so that a part-filled last row gets its space: 12 entries give (12 + 4) / 5 = 3
    // rows.
    const int rows = int((entries.size() + columns - 1) / columns);
    QImage image(columns * cell, rows * (cell + label), QImage::Format_RGB32);
    image.fill(QColor(0xD8, 0xD8, 0xD6));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    bool ok = true;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SheetEntry& entry = entries[i];
        // Cells fill row by row. Entry 7 lands in column 2 of row 1, at x 720 and y 400.
        const int x = int(i % columns) * cell, y = int(i / columns) * (cell + label);
        QString error;
        RenderOptions options; // front view, the whole garment in frame
        options.textureName = entry.texture;
        options.zoom = 5.0f;
        options.size = QSize(cell, cell);
        const QImage render = renderProductImage(entry.product, options, &error);
        if (render.isNull()) {
            log << "error: " << entry.product.name() << ": " << error << Qt::endl;
            ok = false;
            // The cell stays blank, label included, and later entries keep their places because x
            // and y come from the index.
            continue;
        }
        painter.drawImage(x, y, render);
        const StrokeFont::Style style{9, 0.16, 0.2};
        QString name = entry.product.name();
        // Shortens the copied name until it fits in 344 pixels. A letter advances 9.24 pixels in
        // this style, so 37 characters (340.08) fit and 38 (349.32) do not. The loop must end, as
        // an empty text has width 0.
        while (StrokeFont::width(name, style) > cell - 16)
            name.chop(1);
        painter.fillPath(StrokeFont::text(name, style).translated(x + 8, y + cell + 8), Qt::black);
        // The lettering has no underscore, so the parts of a texture key appear separated by gaps.
        painter.fillPath(StrokeFont::text(entry.texture.toUpper(), {7, 0.16, 0.2}).translated(x + 8, y + cell + 24),
                         QColor(0x55, 0x55, 0x55));
    }
    painter.end();
    // Saving comes first in the expression, so a sheet with failed cells is still written for
    // inspection, though the result is false.
    return savePng(image, path, log) && ok;
}

bool contactSheet(const QString& path, QTextStream& log)
{
    QList<SheetEntry> entries;
    // A product with no texture key of its own passes its image name instead, and that name is
    // also printed under the cell.
    for (const Product& product : ProductsData::sampleProducts())
        entries.append({product, product.texture3DName.value_or(product.imageName())});
    return sheet(entries, path, log);
}

// Every tee and hoodie design in every colour the detail sheet offers, on the first tee
// and the first hoodie.
bool designSheet(const QString& path, QTextStream& log)
{
    const auto tee = ProductsData::firstProductContaining(QStringLiteral("TEE"));
    const auto hoodie = ProductsData::firstProductContaining(QStringLiteral("HOODIE"));
    QList<SheetEntry> entries;
    // Eight tee cells and four hoodie cells make 12, or three rows. allTextureKeys() spells out
    // the same designs and colours, so keep the two in step.
    for (const char* design : {"core", "varo", "stencil", "woodcut"}) {
        for (const char* colour : {"white", "black"})
            entries.append({*tee, QStringLiteral("tex_tee_%1_%2").arg(QLatin1String(design), QLatin1String(colour))});
    }
    for (const char* design : {"core", "brimlow", "stencil", "woodcut"})
        entries.append({*hoodie, QStringLiteral("tex_hoodie_%1_black").arg(QLatin1String(design))});
    return sheet(entries, path, log);
}

bool turnaround(const RenderJobs& jobs, QTextStream& log)
{
    const auto product = std::find_if(ProductsData::sampleProducts().begin(), ProductsData::sampleProducts().end(),
                                      [&](const Product& p) { return p.imageName() == jobs.turnaroundImageName; });
    if (product == ProductsData::sampleProducts().end()) {
        log << "error: no product with image name " << jobs.turnaroundImageName << Qt::endl;
        return false;
    }
    const int cell = 480, views = 8;
    // Two rows of four views, 1920 by 960 pixels.
    QImage strip(cell * views / 2, cell * 2, QImage::Format_RGB32);
    strip.fill(QColor(0xD8, 0xD8, 0xD6));
    QPainter painter(&strip);
    ProductRenderer renderer(*product,
                             jobs.turnaroundTexture.isEmpty() ? product->texture3DName : std::optional(jobs.turnaroundTexture),
                             QSize(cell, cell));
    for (int k = 0; k < views; ++k) {
        QString error;
        // Views are an eighth of a turn apart. View 3, at 135 degrees, ends the top row; view 4,
        // at 180 degrees, starts the second row at x 0, y 480.
        const QImage view = renderer.render(2 * pi * float(k) / views, 0, 4.2f, &error);
        if (view.isNull()) {
            log << "error: " << error << Qt::endl;
            // One failed view abandons the whole strip and no file is written, unlike the sheets,
            // which leave a blank cell.
            return false;
        }
        painter.drawImage((k % (views / 2)) * cell, (k / (views / 2)) * cell, view);
    }
    painter.end();
    return savePng(strip, jobs.turnaroundPath, log);
}

bool video(const Product& product, const QString& textureName, const QString& path, QTextStream& log)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        log << "error: ffmpeg is not installed (apt-get install -y --no-install-recommends ffmpeg)" << Qt::endl;
        return false;
    }
    // Deletes itself with its frames when the function returns, by whichever path. ffmpeg must be
    // done reading by then, which the wait below sees to.
    QTemporaryDir frames;
    ProductRenderer renderer(product, textureName, QSize(videoSize, videoSize));
    for (int k = 0; k < videoFrames; ++k) {
        // Frame k shows turn k/N, so the last frame leads straight back into the first.
        const float yaw = 2 * pi * float(k) / float(videoFrames);
        QString error;
        const QImage render = renderer.render(yaw, threeQuarterPitch * 0.5f, videoZoom, &error);
        if (render.isNull()) {
            log << "error: " << path << " frame " << k << ": " << error << Qt::endl;
            return false;
        }
        // The clip's pixel format, yuv420p, carries no alpha, so the transparent render is laid
        // over an opaque background first.
        QImage frame(render.size(), QImage::Format_RGB32);
        frame.fill(videoBackground);
        QPainter painter(&frame);
        painter.drawImage(0, 0, render);
        painter.end();
        // The number is padded to four digits, as in frame0007.png, because ffmpeg looks the files
        // up by the pattern frame%04d.png.
        if (!frame.save(frames.filePath(QStringLiteral("frame%1.png").arg(k, 4, 10, QLatin1Char('0')))))
            return false;
    }
    // Bit-exact, single-threaded x264 with no metadata: a rerun writes the same bytes.
    const QStringList arguments{
        QStringLiteral("-y"),           QStringLiteral("-loglevel"),       QStringLiteral("error"),
        QStringLiteral("-framerate"),   QString::number(videoFps),         QStringLiteral("-i"),
        frames.filePath(QStringLiteral("frame%04d.png")),                  QStringLiteral("-c:v"),
        QStringLiteral("libx264"),      QStringLiteral("-preset"),         QStringLiteral("slow"),
        QStringLiteral("-crf"),         QStringLiteral("26"),              QStringLiteral("-pix_fmt"),
        QStringLiteral("yuv420p"),      QStringLiteral("-g"),              QString::number(videoFrames),
        QStringLiteral("-threads"),     QStringLiteral("1"),               QStringLiteral("-map_metadata"),
        QStringLiteral("-1"),           QStringLiteral("-fflags"),         QStringLiteral("+bitexact"),
        QStringLiteral("-flags:v"),     QStringLiteral("+bitexact"),       QStringLiteral("-movflags"),
        QStringLiteral("+faststart"),   QStringLiteral("-an"),             path,
    };
    QProcess process;
    // ffmpeg's messages go straight to this program's own output, not into `log`.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(ffmpeg, arguments);
    // Waits up to ten minutes. The wait also returns false if ffmpeg never started, and the exit
    // status is tested before the exit code because the code means nothing after a crash.
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        log << "error: ffmpeg failed for " << path << Qt::endl;
        return false;
    }
    log << "wrote " << QDir::current().relativeFilePath(path) << Qt::endl;
    return true;
}

bool videos(const QDir& files, QTextStream& log)
{
    bool ok = true;
    const Product& tee = ProductsData::sampleProducts().first();
    // Makes one clip per colour variant of the first sample product. Without variants the loop
    // does nothing and the job counts as a success.
    for (const ProductColorVariant& variant : tee.colorVariants.value_or(QList<ProductColorVariant>{})) {
        // A variant without its own texture wears the tee's.
        const QString texture = variant.texture3DName.value_or(tee.texture3DNameOrEmpty());
        ok &= video(tee, texture, files.filePath(variant.videoName() + QLatin1Char('.') + variant.videoExtension()), log);
    }
    return ok;
}

} // namespace

// Runs the requested jobs in a fixed order and returns false if any of them failed. `files` must
// exist beforehand; the sheet and turnaround paths are used as given, not placed inside it.
bool runRenders(const RenderJobs& jobs, const QDir& files, QTextStream& log)
{
    bool ok = true;
    if (jobs.productImages)
        ok &= productImages(files, log);
    if (jobs.videos)
        ok &= videos(files, log);
    if (!jobs.contactSheet.isEmpty())
        ok &= contactSheet(jobs.contactSheet, log);
    if (!jobs.designSheet.isEmpty())
        ok &= designSheet(jobs.designSheet, log);
    // The path switches this job on, not the product name, so a caller must leave it empty when no
    // turnaround is wanted.
    if (!jobs.turnaroundPath.isEmpty())
        ok &= turnaround(jobs, log);
    return ok;
}
