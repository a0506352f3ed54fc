#pragma once

#include "Product.h"

#include <QObject>

#include <optional>

// The compiled-in collection. Built once, on first use, in catalog order.
namespace ProductsData {

const QList<Product>& sampleProducts();

// The first product whose name equals `name` exactly.
std::optional<Product> productNamed(const QString& name);

// The first product whose name contains `part` (case-sensitive).
std::optional<Product> firstProductContaining(const QString& part);

// Category labels in the order in which they first occur in the collection.
QStringList categories();

} // namespace ProductsData

// The collection as QML sees it.
class ProductsDataQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProductsData)
    QML_SINGLETON
    Q_PROPERTY(QVariantList sampleProducts READ sampleProducts CONSTANT)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)

public:
    using QObject::QObject;
    QVariantList sampleProducts() const;
    QStringList categories() const { return ProductsData::categories(); }
    Q_INVOKABLE QVariant productNamed(const QString& name) const;
};
