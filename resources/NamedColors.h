#pragma once

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class QQmlEngine;
class QJSEngine;

// The app's named colours, one value for dark mode and one for light mode each, read from
// a small JSON resource: { "Name": { "dark": "#RRGGBB", "light": "#RRGGBB" }, ... }.
class NamedColorTable {
public:
    // The table in `json`; nothing when it is not such an object. Entries whose colours do
    // not parse are left out.
    static std::optional<NamedColorTable> fromJson(const QByteArray& json);
    // The table in the file at `path`; an empty table when it is missing or unreadable.
    static NamedColorTable load(const QString& path);

    std::optional<QColor> color(const QString& name, bool dark) const;
    bool isEmpty() const { return m_colors.isEmpty(); }

private:
    struct Pair {
        QColor dark;
        QColor light;
    };
    QHash<QString, Pair> m_colors;
};

// Looks named colours up for the screens. A name the table lacks falls back to the app's
// own value for it (the same as shipped), and an unknown name to the mode's ink, so a
// missing or damaged resource never leaves text or backgrounds invisible.
class NamedColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NamedColors(NamedColorTable table, QObject* parent = nullptr);

    // The compiled-in table, as the app ships it.
    static QString builtInSource() { return QStringLiteral(":/kestvane/NamedColors.json"); }
    static NamedColors* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE QColor color(const QString& name, bool dark) const;
    Q_INVOKABLE bool contains(const QString& name) const;

    // The value used when the table has no entry for `name`.
    static QColor fallback(const QString& name, bool dark);

private:
    NamedColorTable m_table;
};
