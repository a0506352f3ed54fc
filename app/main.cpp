#include "AppContext.h"

#include <QGuiApplication>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Kestvane"));
    QGuiApplication::setOrganizationName(QStringLiteral("Kestvane"));

    AppContext context(QGuiApplication::arguments());
    if (!context.load())
        return 1;
    return QGuiApplication::exec();
}
