#include "SceneToolOptions.h"

#include <QCommandLineParser>

namespace {

const QString usageText = QStringLiteral(
    "Usage: kestvane-scene --product NAME [--texture KEY] [--json] [--vertices] [--glb FILE]\n"
    "       kestvane-scene --list\n"
    "\n"
    "Builds the 3D scene of one product of the collection and describes or exports it.\n"
    "\n"
    "  --product NAME  the product, by its exact catalog name\n"
    "  --texture KEY   the texture to dress it in (default: the product's own)\n"
    "  --json          print the scene tree as JSON on standard output\n"
    "  --vertices      include the mesh arrays in the JSON (implies --json)\n"
    "  --glb FILE      write the scene as binary glTF 2.0\n"
    "  --list          print the product names, one per line\n"
    "  --help          show this text\n");

} // namespace

QString sceneToolUsage()
{
    return usageText;
}

SceneToolParseResult parseSceneToolOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption list(QStringLiteral("list"));
    const QCommandLineOption product(QStringLiteral("product"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption texture(QStringLiteral("texture"), QString(), QStringLiteral("KEY"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption vertices(QStringLiteral("vertices"));
    const QCommandLineOption glb(QStringLiteral("glb"), QString(), QStringLiteral("FILE"));
    parser.addOptions({help, list, product, texture, json, vertices, glb});

    SceneToolParseResult result;
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
        return result;
    }
    for (const QCommandLineOption& single : {product, texture, glb}) {
        if (parser.values(single).size() > 1) {
            result.error = QStringLiteral("Option '%1' given more than once.").arg(single.names().constFirst());
            return result;
        }
    }

    SceneToolOptions options;
    options.showHelp = parser.isSet(help);
    options.listProducts = parser.isSet(list);
    options.productName = parser.value(product);
    if (parser.isSet(texture))
        options.textureName = parser.value(texture);
    options.vertices = parser.isSet(vertices);
    options.json = parser.isSet(json) || options.vertices;
    options.glbPath = parser.value(glb);

    if (!options.showHelp && !options.listProducts) {
        if (!parser.isSet(product)) {
            result.error = QStringLiteral("Missing --product NAME.");
            return result;
        }
        if (parser.isSet(glb) && options.glbPath.isEmpty()) {
            result.error = QStringLiteral("--glb needs a file name.");
            return result;
        }
        if (!options.json && options.glbPath.isEmpty()) {
            result.error = QStringLiteral("Nothing to do: give --json and/or --glb FILE.");
            return result;
        }
    }
    result.options = options;
    return result;
}
