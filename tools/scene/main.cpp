// kestvane-scene: builds the 3D scene of one product, as the app's viewer does, and prints
// it as JSON or writes it as binary glTF.

#include "GarmentEngine.h"
#include "OffscreenRender.h"
#include "ProductsData.h"
#include "SceneExport.h"
#include "SceneToolOptions.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QSaveFile>

#include <cstdio>

namespace {

// Exit status for an output file that could not be written or rendered; help, the product list and
// a full run all end with 0.
constexpr int exitFailure = 1;
// Exit status for options that do not parse and for an unknown product name, so a calling script
// can tell a wrong command line from a failed write.
constexpr int exitUsage = 2;

// Encodes the text as UTF-8 whatever the locale, and writes it by byte count rather than up to a
// terminator.
void printTo(FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Help wins over the product list, and either one ends the run before a product is looked up. The
// three outputs are independent, so one run can write glTF, PNG and JSON in that order; the first
// failure returns at once and the later outputs are not made.
int run(const SceneToolOptions& options)
{
    if (options.showHelp) {
        printTo(stdout, sceneToolUsage());
        return 0;
    }
    if (options.listProducts) {
        for (const Product& product : ProductsData::sampleProducts())
            printTo(stdout, product.name() + QLatin1Char('\n'));
        return 0;
    }

    // Everything below dereferences the product, so an unknown name has to end the run here.
    const std::optional<Product> product = ProductsData::productNamed(options.productName);
    if (!product) {
        printTo(stderr, QStringLiteral("kestvane-scene: unknown product \"%1\" (--list shows the product names)\n")
                            .arg(options.productName));
        return exitUsage;
    }

    using namespace Kestvane3DGeometryEngine;
    // The glTF and JSON exports share this one scene; the PNG branch hands the product and the
    // render options to its own renderer instead.
    const std::unique_ptr<scene::Scene> scene = createScene(*product, options.textureName);
    const SceneDescription description{product->name(), product->category(), garmentTypeName(garmentType(*product)),
                                       sceneTextureName(options.textureName, *product)};

    if (!options.glbPath.isEmpty()) {
        QSaveFile file(options.glbPath);
        // The chain stops at the first step that fails. QSaveFile puts the data in place only on
        // commit(), so a failed open or write leaves an existing file at that path as it was.
        if (!file.open(QIODevice::WriteOnly) || file.write(sceneToGlb(*scene, description)) < 0 || !file.commit()) {
            printTo(stderr, QStringLiteral("kestvane-scene: cannot write %1: %2\n")
                                .arg(options.glbPath, file.errorString()));
            return exitFailure;
        }
    }
    if (!options.pngPath.isEmpty()) {
        RenderOptions render;
        render.textureName = options.textureName;
        render.yaw = options.yaw;
        render.pitch = options.pitch;
        render.zoom = options.zoom;
        render.size = QSize(options.width, options.height);
        QString error;
        if (!renderProductToPng(*product, render, options.pngPath, &error)) {
            printTo(stderr, QStringLiteral("kestvane-scene: cannot render %1: %2\n").arg(options.pngPath, error));
            return exitFailure;
        }
    }
    // JSON comes last and goes to stdout, while errors go to stderr, so output piped to another
    // program is not mixed with messages.
    if (options.json) {
        const QJsonDocument json(sceneToJson(*scene, description, options.vertices));
        printTo(stdout, QString::fromUtf8(json.toJson(QJsonDocument::Indented)));
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Options are parsed before the application object exists, so that an option that needs
    // a windowing system can choose a QGuiApplication instead.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const SceneToolParseResult parsed = parseSceneToolOptions(arguments);
    if (!parsed.options) {
        printTo(stderr, QStringLiteral("kestvane-scene: %1\n\n%2").arg(parsed.error, sceneToolUsage()));
        return exitUsage;
    }
    if (!parsed.options->pngPath.isEmpty()) {
        // The application object is local to this branch and must outlive run(), which is why the
        // call is made here and not after the block.
        QGuiApplication app(argc, argv); // rendering needs the windowing system
        return run(*parsed.options);
    }
    // Without a PNG path the core application is enough, so the tool also runs where there is no
    // display.
    QCoreApplication app(argc, argv);
    return run(*parsed.options);
}
