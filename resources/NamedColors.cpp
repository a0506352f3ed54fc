/*
 * Reads a JSON table of colour pairs and answers lookups by name and mode. Parsing is forgiving at
 * two levels: a bad document gives no table, which load turns into an empty one, and a bad entry
 * is dropped alone. Lookups that then find nothing end in fallback, so color returns a valid
 * colour for whatever name it is given.
 */
#include "NamedColors.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

std::optional<QColor> parseColor(const QJsonValue& value)
{
    if (!value.isString())
        return std::nullopt;
    const QColor color = QColor::fromString(value.toString());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

} // namespace

std::optional<NamedColorTable> NamedColorTable::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    NamedColorTable table;
    const QJsonObject root = document.object();
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        // A value that is not an object turns into an empty one here, so both modes fail to parse
        // and the entry is skipped.
        const QJsonObject modes = it.value().toObject();
        const auto dark = parseColor(modes.value(QStringLiteral("dark")));
        const auto light = parseColor(modes.value(QStringLiteral("light")));
        // Only complete pairs are stored; an entry with just "dark" is dropped, and both its modes
        // then come from fallback.
        if (dark && light)
            table.m_colors.insert(it.key(), {*dark, *light});
    }
    return table;
}

NamedColorTable NamedColorTable::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromJson(file.readAll()).value_or(NamedColorTable{});
}

std::optional<QColor> NamedColorTable::color(const QString& name, bool dark) const
{
    const auto found = m_colors.constFind(name);
    if (found == m_colors.constEnd())
        return std::nullopt;
    return dark ? found->dark : found->light;
}

NamedColors::NamedColors(NamedColorTable table, QObject* parent)
    : QObject(parent)
    , m_table(std::move(table))
{
}

NamedColors* NamedColors::create(QQmlEngine*, QJSEngine*)
{
    return new NamedColors(NamedColorTable::load(builtInSource()));
}

QColor NamedColors::color(const QString& name, bool dark) const
{
    return m_table.color(name, dark).value_or(fallback(name, dark));
}

bool NamedColors::contains(const QString& name) const
{
    // Asking for the dark value is enough, since no entry lacks either mode. Names known only to
    // fallback give false.
    return m_table.color(name, true).has_value();
}

QColor NamedColors::fallback(const QString& name, bool dark)
{
    const QColor ink = dark ? QColor(Qt::white) : QColor(Qt::black);
    if (name == QLatin1String("CanvasBackground"))
        return dark ? QColor(0x00, 0x00, 0x00) : QColor(0xF2, 0xF2, 0xF0);
    return ink; // "PrimaryLabel", and any name nobody defined
}
