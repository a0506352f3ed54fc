// A window that shows each product media component, with the label's media when the resource
// folder has it and the test fixtures otherwise.
//   kestvane-media-demo [--light] [--fixtures] [--grab FILE [--grab-after MS]]
#include "PlatformCompat.h"
#include "ResourceLocator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>

// Each macro refers to a statically linked QML plugin, so the linker keeps it and its module can
// be imported.
Q_IMPORT_QML_PLUGIN(Kestvane_PlatformPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kestvane_MediaPlugin)

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kestvane-media-demo"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption light(QStringLiteral("light"), QStringLiteral("Light mode."));
    const QCommandLineOption fixtures(QStringLiteral("fixtures"), QStringLiteral("Use the test media."));
    const QCommandLineOption grab(QStringLiteral("grab"), QStringLiteral("Save the window to FILE and quit."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption grabAfter(QStringLiteral("grab-after"), QStringLiteral("Wait MS before the grab."),
                                       QStringLiteral("MS"), QStringLiteral("2000"));
    parser.addOptions({light, fixtures, grab, grabAfter});
    // Prints and exits on --help or an unknown option, so the code below sees only a valid command
    // line.
    parser.process(app);

    QString productImage = QStringLiteral("product_tee");
    QString whiteVideo = QStringLiteral("VaroRotateWhite");
    QString blackVideo = QStringLiteral("VaroRotateBlack");
    const QString fixtureFolder = QStringLiteral(KESTVANE_MEDIA_DEMO_FIXTURES);
    // These checks have to run before setCurrent below replaces the folder that current()
    // searches. The videos count only as a pair: with one missing, labelVideos is false and both
    // names switch to the test videos.
    const bool labelImages = PlatformCompat::imageExists(productImage);
    const bool labelVideos = !ResourceLocator::current().looseFile(whiteVideo, QStringLiteral("mp4")).isEmpty() &&
                             !ResourceLocator::current().looseFile(blackVideo, QStringLiteral("mp4")).isEmpty();
    // The folder is deleted when this object goes out of scope, so it lives at the level of main
    // to keep the links in place until the event loop has ended.
    QTemporaryDir merged;
    // With --fixtures, or without the label's image, the fixture folder takes over entirely. With
    // the image but not both videos, a temporary folder of links joins the two sources. With
    // everything present, the locator stays as it was.
    if (parser.isSet(fixtures) || !labelImages) {
        ResourceLocator::setCurrent(ResourceLocator(fixtureFolder));
        productImage = QStringLiteral("demo_product");
    } else if (!labelVideos && merged.isValid()) {
        // Until the label's turntable videos exist, the test videos stand beside its images.
        const QDir labelFolder(ResourceLocator::current().looseDirectory());
        // The label's files are linked first and a link doesn't replace an existing name, so they
        // win over a test video of the same name. Subfolders are not carried over.
        for (const QString& file : labelFolder.entryList(QDir::Files))
            QFile::link(labelFolder.filePath(file), merged.filePath(file));
        for (const QString& file : {QStringLiteral("spin_with_audio.mp4"), QStringLiteral("spin_blue.mp4")})
            QFile::link(QDir(fixtureFolder).filePath(file), merged.filePath(file));
        ResourceLocator::setCurrent(ResourceLocator(merged.path()));
    }
    if (parser.isSet(fixtures) || !labelImages || !labelVideos) {
        whiteVideo = QStringLiteral("spin_with_audio");
        blackVideo = QStringLiteral("spin_blue");
    }
    std::printf("images from %s, videos %s and %s\n", qPrintable(ResourceLocator::current().looseDirectory()),
                qPrintable(whiteVideo), qPrintable(blackVideo));

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Has to come before load(), because initial properties are applied while the root object is
    // being created.
    engine.setInitialProperties({
        {QStringLiteral("darkMode"), !parser.isSet(light)},
        {QStringLiteral("productImage"), productImage},
        {QStringLiteral("whiteVideo"), whiteVideo},
        {QStringLiteral("blackVideo"), blackVideo},
        {QStringLiteral("videoExtension"), QStringLiteral("mp4")},
    });
    engine.load(QUrl(QStringLiteral("qrc:/media-demo/DemoWindow.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    if (parser.isSet(grab)) {
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        const QString file = parser.value(grab);
        // The timer can fire only once exec() below is running, so the window goes on rendering
        // during the wait. The code passed to exit() becomes the return value of main.
        QTimer::singleShot(parser.value(grabAfter).toInt(), &app, [window, file] {
            const bool saved = window->grabWindow().save(file);
            std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(file));
            QGuiApplication::exit(saved ? 0 : 1);
        });
    }
    return QGuiApplication::exec();
}
