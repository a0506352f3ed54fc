#include "AppContext.h"
#include "SelfTest.h"

#include <QGuiApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    // Qt 6.4's threaded render loop corrupts the heap now and then when 3D views are
    // created and destroyed while it draws; the basic loop draws on the main thread and
    // keeps animations on wall-clock time. An explicit setting still wins.
    if (!qEnvironmentVariableIsSet("QSG_RENDER_LOOP"))
        qputenv("QSG_RENDER_LOOP", "basic");

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kestvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestvane"));
    QGuiApplication::setDesktopFileName(QStringLiteral("net.kestvane.Storefront"));
    QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("net.kestvane.Storefront")));

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.contains(QStringLiteral("--self-test")))
        return runSelfTest(arguments);

    AppContext context(arguments);
    if (!context.load())
        return 1;
    return QGuiApplication::exec();
}
