/*
 * Turns the command line into either a complete set of options or one error text. Qt's parser
 * splits the arguments, and the code here then checks for stray and repeated arguments, reads the
 * values, and tests ranges and combinations. The first failed check ends the work, so the error
 * names a single problem. Nothing is printed and the program is not ended from here; that is left
 * to the caller.
 */
#include "SceneToolOptions.h"

#include <QCommandLineParser>

#include <cmath>

namespace {

// The defaults quoted in this text are plain words, not taken from the fields of SceneToolOptions,
// so a changed default has to be changed here as well.
const QString usageText = QStringLiteral(
    "Usage: kestvane-scene --product NAME [--texture KEY] [--json] [--vertices] [--glb FILE]\n"
    "                      [--png FILE [--yaw R] [--pitch R] [--zoom D] [--size WxH]]\n"
    "       kestvane-scene --list\n"
    "\n"
    "Builds the 3D scene of one product of the collection and describes or exports it.\n"
    "\n"
    "  --product NAME  the product, by its exact catalog name\n"
    "  --texture KEY   the texture to dress it in (default: the product's own)\n"
    "  --json          print the scene tree as JSON on standard output\n"
    "  --vertices      include the mesh arrays in the JSON (implies --json)\n"
    "  --glb FILE      write the scene as binary glTF 2.0\n"
    "  --png FILE      render the garment through the app's viewport (needs a display)\n"
    "  --yaw R         turn of the camera rig, radians (default 0: the front)\n"
    "  --pitch R       tilt of the camera, radians (default 0)\n"
    "  --zoom D        camera distance (default 3.6)\n"
    "  --size WxH      picture size in pixels (default 600x600)\n"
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
    // Makes -png mean the same as --png. By default Qt would read it as the three short options p,
    // n and g.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption list(QStringLiteral("list"));
    // A value name as third argument makes an option take a value; those without one are plain
    // flags. An option that takes a value also belongs in the check for repeats below.
    const QCommandLineOption product(QStringLiteral("product"), QString(), QStringLiteral("NAME"));
    const QCommandLineOption texture(QStringLiteral("texture"), QString(), QStringLiteral("KEY"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption vertices(QStringLiteral("vertices"));
    const QCommandLineOption glb(QStringLiteral("glb"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption png(QStringLiteral("png"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption yaw(QStringLiteral("yaw"), QString(), QStringLiteral("R"));
    const QCommandLineOption pitch(QStringLiteral("pitch"), QString(), QStringLiteral("R"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QString(), QStringLiteral("D"));
    const QCommandLineOption size(QStringLiteral("size"), QString(), QStringLiteral("WxH"));
    parser.addOptions({help, list, product, texture, json, vertices, glb, png, yaw, pitch, zoom, size});

    SceneToolParseResult result;
    // parse() only reports failure, whereas process() would print a message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        result.error = parser.errorText();
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.error = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
        return result;
    }
    // value() returns the last of several values, so without this check an earlier one would be
    // dropped silently. Flags are not listed, as repeating them changes nothing.
    for (const QCommandLineOption& single : {product, texture, glb, png, yaw, pitch, zoom, size}) {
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
    // Set before the check for something to do, so --vertices alone counts as a request for
    // output.
    options.json = parser.isSet(json) || options.vertices;
    options.glbPath = parser.value(glb);
    options.pngPath = parser.value(png);
    // Reads one optional number. An option that was not given succeeds and leaves the default in
    // place; a bad value sets the error and leaves the field untouched. Both limits are allowed:
    // --zoom 45 passes and --zoom 45.5 fails.
    const auto number = [&](const QCommandLineOption& option, float& into, float lowest, float highest) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        const float value = parser.value(option).toFloat(&ok);
        // toFloat accepts "nan", and NaN compares false with both limits, so the range test alone
        // would let it through.
        if (!ok || !std::isfinite(value) || value < lowest || value > highest) {
            result.error = QStringLiteral("--%1 needs a number from %2 to %3.")
                               .arg(option.names().constFirst())
                               .arg(lowest)
                               .arg(highest);
            return false;
        }
        into = value;
        return true;
    };
    // The chain stops at the first failure, whose message is already in the result.
    if (!number(yaw, options.yaw, -1000, 1000) || !number(pitch, options.pitch, -1.6f, 1.6f) ||
        !number(zoom, options.zoom, 0.2f, 45))
        return result;
    if (parser.isSet(size)) {
        const QStringList parts = parser.value(size).split(QLatin1Char('x'));
        bool okWidth = false;
        bool okHeight = false;
        // Anything but two parts leaves both flags false and fails below, so parts[1] is not read
        // when it does not exist. "800x600" passes; "800", "800x600x2" and "800X600" do not, since
        // only a small x separates.
        const int width = parts.size() == 2 ? parts[0].toInt(&okWidth) : 0;
        const int height = parts.size() == 2 ? parts[1].toInt(&okHeight) : 0;
        if (!okWidth || !okHeight || width < 16 || height < 16 || width > 4096 || height > 4096) {
            result.error = QStringLiteral("--size needs WIDTHxHEIGHT, each from 16 to 4096.");
            return result;
        }
        options.width = width;
        options.height = height;
    }
    // These options would have no effect without a picture, so they are refused rather than
    // ignored. Being given is what counts, even with the default value. Like the checks above,
    // this one also applies together with --help or --list.
    if (!parser.isSet(png) && (parser.isSet(yaw) || parser.isSet(pitch) || parser.isSet(zoom) || parser.isSet(size))) {
        result.error = QStringLiteral("--yaw, --pitch, --zoom and --size go with --png FILE.");
        return result;
    }

    // Help and the product list need neither a product nor an output.
    if (!options.showHelp && !options.listProducts) {
        // Only the presence of the option is checked here, not whether such a product exists.
        if (!parser.isSet(product)) {
            result.error = QStringLiteral("Missing --product NAME.");
            return result;
        }
        // An empty path in the options means that no file is wanted, so an explicitly empty name
        // has to be caught while the parser can still tell the two apart.
        if (parser.isSet(glb) && options.glbPath.isEmpty()) {
            result.error = QStringLiteral("--glb needs a file name.");
            return result;
        }
        if (parser.isSet(png) && options.pngPath.isEmpty()) {
            result.error = QStringLiteral("--png needs a file name.");
            return result;
        }
        if (!options.json && options.glbPath.isEmpty() && options.pngPath.isEmpty()) {
            result.error = QStringLiteral("Nothing to do: give --json, --glb FILE and/or --png FILE.");
            return result;
        }
    }
    // Options are filled in only here, after the last check, so each early return leaves them
    // absent with an error set.
    result.options = options;
    return result;
}
