// kestvane-resgen: generates the app's resources (fabric textures, normal map, brand
// marks, named colours and, with the garment renderer, product images, the contact sheet
// and the turntable videos) into the resource folder. Deterministic: fixed seeds, no
// time-dependent content, so a rerun reproduces the committed files.

#include "BrandMarks.h"
#include "FabricTexture.h"
#include "NamedColorsFile.h"
#include "Prints.h"
#include "TextureRecipe.h"
#ifdef KESTVANE_RESGEN_RENDERER
#include "Renders.h"

#include <QtQml/qqmlextensionplugin.h>
// Statically linked QML plugins need an explicit reference, or the linker may drop them and their
// modules cannot be imported at run time.
Q_IMPORT_QML_PLUGIN(Kestvane_ViewerPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_ModelPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
#endif

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

#include <cstdio>

namespace {

// One stream for the whole program, also lent to runRenders(), so progress and error lines come
// out in the order they happened.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

bool writePng(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    if (!writer.write(image)) {
        out() << "error: cannot write " << path << ": " << writer.errorString() << Qt::endl;
        return false;
    }
    out() << "wrote " << QDir::current().relativeFilePath(path) << Qt::endl;
    return true;
}

// QSaveFile writes to a temporary file and replaces the target only on commit(). A failed open,
// short write or failed commit thus leaves an existing file as it was.
bool writeFile(const QByteArray& data, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        out() << "error: cannot write " << path << Qt::endl;
        return false;
    }
    out() << "wrote " << QDir::current().relativeFilePath(path) << Qt::endl;
    return true;
}

// Every design graphic and the two marks side by side, black on white, for review.
QImage designProof()
{
    const QList<Print> prints{Print::Core,    Print::Varo,          Print::Stencil, Print::Woodcut,
                              Print::Brimlow, Print::Collection001, Print::Wordmark};
    // Four columns by two rows, 2880 by 1440 pixels. The seven graphics take cells 0 to 6, and the
    // eighth, at the bottom right, is left for the marks.
    const int cell = 720;
    // A cell holds 720 / 900 = 0.8 scene units. A graphic 0.4 units wide covers 360 pixels and
    // gets 180 on either side; one wider than 0.8 would spill into its neighbours.
    const double pxPerUnit = 900;
    QImage sheet(cell * 4, cell * 2, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < prints.size(); ++i) {
        const Artwork art = artwork(prints[i]);
        painter.save();
        // Translation comes before scaling so that the offset is in pixels. The surrounding save
        // and restore keep one cell's transform from adding to the next.
        painter.translate((i % 4) * cell + (cell - art.size.width() * pxPerUnit) / 2,
                          (i / 4) * cell + (cell - art.size.height() * pxPerUnit) / 2);
        painter.scale(pxPerUnit, pxPerUnit);
        painter.fillPath(art.ink, Qt::black);
        painter.restore();
    }
    painter.drawImage(QRect(3 * cell + 60, cell + 60, 280, 280), BrandMarks::logo(BrandMarks::logoSize));
    // A dark patch under a second copy of the logo, to show the mark on black as well as on white.
    painter.fillRect(QRect(3 * cell + 360, cell + 60, 300, 280), Qt::black);
    painter.drawImage(QRect(3 * cell + 400, cell + 100, 200, 200), BrandMarks::logo(BrandMarks::logoSize));
    painter.drawImage(QRect(3 * cell + 60, cell + 400, 224, 224), BrandMarks::emblem(BrandMarks::emblemSize));
    painter.end();
    return sheet;
}

} // namespace

int main(int argc, char* argv[])
{
    // Must exist before the parser runs, which reads the command line from it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kestvane-resgen"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Generates the Kestvane app's resources."));
    parser.addHelpOption();
    // Serves as the default selection, the list of accepted names and the help text. A new group
    // also needs its own branch below, or it is accepted and does nothing.
    const QStringList allGroups{QStringLiteral("textures"), QStringLiteral("normal"), QStringLiteral("brand"),
                                QStringLiteral("colors"),   QStringLiteral("images"), QStringLiteral("videos"),
                                QStringLiteral("icons")};
    QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Resource folder to write into."),
                                 QStringLiteral("dir"), QStringLiteral(KESTVANE_RESOURCES_SOURCE_DIR));
    QCommandLineOption onlyOption(QStringLiteral("only"),
                                  QStringLiteral("Comma-separated groups: %1 (default: all).").arg(allGroups.join(u',')),
                                  QStringLiteral("groups"));
    QCommandLineOption keysOption(QStringLiteral("keys"), QStringLiteral("Only these texture keys (comma-separated)."),
                                  QStringLiteral("keys"));
    QCommandLineOption contactOption(QStringLiteral("contact-sheet"),
                                     QStringLiteral("Also render every product, front view, into this PNG."),
                                     QStringLiteral("file"));
    QCommandLineOption designOption(QStringLiteral("design-sheet"),
                                    QStringLiteral("Also render the tee and the hoodie in every design and colour "
                                                   "into this PNG."),
                                    QStringLiteral("file"));
    QCommandLineOption proofOption(QStringLiteral("proof"),
                                   QStringLiteral("Draw every design graphic flat, at print size, into this PNG."),
                                   QStringLiteral("file"));
    QCommandLineOption turnaroundOption(QStringLiteral("turnaround"),
                                        QStringLiteral("Render eight views round one product (by image name[:texture]) "
                                                       "into the file given by --turnaround-file."),
                                        QStringLiteral("product"));
    QCommandLineOption turnaroundFileOption(QStringLiteral("turnaround-file"),
                                            QStringLiteral("Where --turnaround writes its strip."), QStringLiteral("file"),
                                            QStringLiteral("turnaround.png"));
    QCommandLineOption listOption(QStringLiteral("list-keys"), QStringLiteral("Print every texture key and exit."));
    parser.addOptions({outOption, onlyOption, keysOption, contactOption, designOption, proofOption, turnaroundOption,
                       turnaroundFileOption, listOption});
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // options that parsed.
    parser.process(app);

    // Listing and the proof both return before the resource folder is touched, and any selected
    // groups are then ignored.
    if (parser.isSet(listOption)) {
        for (const QString& key : allTextureKeys())
            out() << key << Qt::endl;
        return 0;
    }

    if (parser.isSet(proofOption))
        return writePng(designProof(), parser.value(proofOption)) ? 0 : 1;

    // Empty parts are dropped but spaces are not trimmed: `textures,,brand` selects two groups,
    // while `textures, brand` is refused because of the blank before brand.
    QStringList groups = parser.isSet(onlyOption) ? parser.value(onlyOption).split(u',', Qt::SkipEmptyParts) : allGroups;
    for (const QString& group : groups) {
        // Names are checked before anything is written, so a typing error leaves no half-done run.
        // Exit code 2 marks this case; failed work returns 1.
        if (!allGroups.contains(group)) {
            out() << "error: unknown group " << group << Qt::endl;
            return 2;
        }
    }
    const QDir root(parser.value(outOption));
    const QDir files(root.filePath(QStringLiteral("files")));
    const QDir assets(root.filePath(QStringLiteral("assets")));
    // mkpath() also creates parent folders and succeeds if they exist already. The PNG and file
    // writers create none, so this has to come first.
    if (!root.mkpath(QStringLiteral("files")) || !root.mkpath(QStringLiteral("assets"))) {
        out() << "error: cannot create " << root.path() << Qt::endl;
        return 1;
    }

    // Collects failures without stopping, so one run reports as many problems as it can and the
    // exit code is still 1 at the end.
    bool ok = true;
    if (groups.contains(QStringLiteral("textures"))) {
        QStringList keys = allTextureKeys();
        // Replaces the full list rather than filtering it, so a key outside that list can be
        // generated too if textureSpec() accepts it. It has no effect unless the textures group is
        // selected.
        if (parser.isSet(keysOption))
            keys = parser.value(keysOption).split(u',', Qt::SkipEmptyParts);
        for (const QString& key : keys) {
            const auto spec = textureSpec(key);
            if (!spec) {
                out() << "error: no fabric design for texture key " << key << Qt::endl;
                ok = false;
                continue;
            }
            ok &= writePng(fabricTexture(*spec, textureSize, committedOrientation), files.filePath(key + QStringLiteral(".png")));
        }
    }
    if (groups.contains(QStringLiteral("normal")))
        ok &= writePng(fabricNormalMap(normalMapSize, committedOrientation), files.filePath(QStringLiteral("fabric_normal.png")));
    if (groups.contains(QStringLiteral("brand"))) {
        ok &= writePng(BrandMarks::logo(BrandMarks::logoSize), assets.filePath(QStringLiteral("BrandLogoAsset.png")));
        ok &= writePng(BrandMarks::emblem(BrandMarks::emblemSize), assets.filePath(QStringLiteral("ThreeVexilIcon.png")));
    }
    if (groups.contains(QStringLiteral("icons"))) {
        for (const int size : BrandMarks::appIconSizes) {
            const QString path = root.filePath(BrandMarks::appIconPngPath(size));
            // Each icon path may lie in a folder of its own, so that folder is created first; &&
            // skips the write if this fails. The SVG below follows the same pattern.
            ok &= root.mkpath(QFileInfo(path).path()) && writePng(BrandMarks::appIcon(size), path);
        }
        const QString svgPath = root.filePath(BrandMarks::appIconSvgPath());
        ok &= root.mkpath(QFileInfo(svgPath).path()) && writeFile(BrandMarks::appIconSvg(), svgPath);
    }
    if (groups.contains(QStringLiteral("colors")))
        ok &= writeFile(namedColorsJson(), root.filePath(QStringLiteral("NamedColors.json")));

    // The default selection contains images and videos, so a plain run needs the renderer. A build
    // without it still writes the other groups but ends with exit code 1, unless --only leaves
    // these two out.
    const bool wantsRenders = groups.contains(QStringLiteral("images")) || groups.contains(QStringLiteral("videos")) ||
                              parser.isSet(contactOption) || parser.isSet(designOption) ||
                              parser.isSet(turnaroundOption);
    if (wantsRenders) {
#ifdef KESTVANE_RESGEN_RENDERER
        RenderJobs jobs;
        jobs.productImages = groups.contains(QStringLiteral("images"));
        jobs.videos = groups.contains(QStringLiteral("videos"));
        // Options that were not given yield empty strings, which runRenders() takes as no such
        // sheet.
        jobs.contactSheet = parser.value(contactOption);
        jobs.designSheet = parser.value(designOption);
        // The file option has a default, turnaround.png, so its value is never empty on its own.
        // Copying it without this test would start a turnaround on every rendering run.
        if (parser.isSet(turnaroundOption)) {
            // `name:texture` gives two parts. Without a colon value(1) is an empty string, which
            // turnaround() reads as the product's own texture.
            const QStringList parts = parser.value(turnaroundOption).split(u':');
            jobs.turnaroundImageName = parts.value(0);
            jobs.turnaroundTexture = parts.value(1);
            jobs.turnaroundPath = parser.value(turnaroundFileOption);
        }
        ok &= runRenders(jobs, files, out());
#else
        out() << "error: this build has no garment renderer; product images, videos and the contact sheet"
                 " need the viewer's offscreen renderer" << Qt::endl;
        ok = false;
#endif
    }
    return ok ? 0 : 1;
}
