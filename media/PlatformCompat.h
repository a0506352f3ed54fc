#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ResourceLocator;

// Whether an image of a given name can be found: a compiled-in asset, or a loose PNG file in
// the resource folder. The file's presence is enough; it is not opened.
class PlatformCompat : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static bool imageExists(const QString& name);
    static bool imageExists(const QString& name, const ResourceLocator& locator);
};
