/*
 * Gives QML a writable product, a read-only colourway index and values computed from the two on
 * each read, with nothing derived being cached. The index moves through chooseColorway() or goes
 * back to 0 with a new product. Some properties that depend on the product notify through the
 * index's signal or through viewerChanged, so a new product has to raise more than
 * productChanged().
 */
#pragma once

#include "Product.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The featured card's chosen colourway and what follows from it: the viewer's texture and
// the viewer's identity (a new identity means a new viewer, built from scratch).
class FeaturedCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant product READ productValue WRITE setProductValue NOTIFY productChanged)
    Q_PROPERTY(int selectedVariantIndex READ selectedVariantIndex NOTIFY selectedVariantIndexChanged)
    Q_PROPERTY(bool hasColorVariants READ hasColorVariants NOTIFY productChanged)
    Q_PROPERTY(QVariantList colorVariants READ colorVariants NOTIFY productChanged)
    Q_PROPERTY(bool hasActiveVariant READ hasActiveVariant NOTIFY selectedVariantIndexChanged)
    Q_PROPERTY(QString activeColorName READ activeColorName NOTIFY selectedVariantIndexChanged)
    Q_PROPERTY(bool hasDropSeries READ hasDropSeries NOTIFY productChanged)
    Q_PROPERTY(QString dropSeriesLabel READ dropSeriesLabel NOTIFY productChanged)
    Q_PROPERTY(QString viewerTextureName READ viewerTextureName NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerIdentity READ viewerIdentity NOTIFY viewerChanged)

public:
    using QObject::QObject;

    const Product& product() const { return m_product; }
    void setProduct(const Product& product);
    QVariant productValue() const { return QVariant::fromValue(m_product); }
    // Unpacks the value through productFromValue(); when that yields no product, the current one
    // stays.
    void setProductValue(const QVariant& value);

    int selectedVariantIndex() const { return m_selectedVariantIndex; }
    bool hasColorVariants() const { return m_product.colorVariants.has_value(); }
    QVariantList colorVariants() const { return m_product.colorVariantList(); }
    bool hasActiveVariant() const;
    QString activeColorName() const;
    bool hasDropSeries() const { return m_product.dropSeries.has_value(); }
    QString dropSeriesLabel() const { return m_product.dropSeriesOrEmpty().toUpper(); }
    QString viewerTextureName() const;
    QString viewerIdentity() const;

    // The index is stored without a range check. One outside the product's colourways means no
    // active variant: the colour name is empty and the viewer falls back to the product's own
    // texture.
    Q_INVOKABLE void chooseColorway(int index);

signals:
    void productChanged();
    void selectedVariantIndexChanged();
    // Emitted only when the viewer's identity or texture really changes.
    void viewerChanged();

private:
    // Writes to the product or the index belong inside `action`, which runs once, between the two
    // readings of the viewer's state.
    void change(const std::function<void()>& action);

    Product m_product;
    // Tells a product that was set from the default-constructed one, so that the first
    // setProduct() is never taken for a repeat.
    bool m_hasProduct = false;
    int m_selectedVariantIndex = 0;
};
