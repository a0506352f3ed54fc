#include "NamedColorsFile.h"

#include <QJsonDocument>
#include <QJsonObject>

QByteArray namedColorsJson()
{
    // The waitlist canvas sits just off the card colour of each mode (0.08 grey in dark
    // mode, white in light), so the card reads as a raised surface; the label colour is the
    // mode's ink.
    const QJsonObject colors{
        {QStringLiteral("CanvasBackground"),
         QJsonObject{{QStringLiteral("dark"), QStringLiteral("#000000")}, {QStringLiteral("light"), QStringLiteral("#F2F2F0")}}},
        {QStringLiteral("PrimaryLabel"),
         QJsonObject{{QStringLiteral("dark"), QStringLiteral("#FFFFFF")}, {QStringLiteral("light"), QStringLiteral("#000000")}}},
    };
    return QJsonDocument(colors).toJson(QJsonDocument::Indented);
}
