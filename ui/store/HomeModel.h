#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The home page's featured products, looked up by name in the collection.
class HomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList featuredProducts READ featuredProducts CONSTANT)

public:
    using QObject::QObject;
    QVariantList featuredProducts() const;
};
