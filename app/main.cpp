#include "AppContext.h"
#include "SelfTest.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kestvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestvane"));

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.contains(QStringLiteral("--self-test")))
        return runSelfTest(arguments);

    AppContext context(arguments);
    if (!context.load())
        return 1;
    return QGuiApplication::exec();
}
