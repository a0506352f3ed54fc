#pragma once

#include "CartState.h"
#include "Product.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// The detail sheet's choices (size, colourway, design graphic) and what they give: the design
// list, the colourway in effect and the texture the 3D viewer wears. Choices start afresh
// whenever the product is set. Nothing reaches the CartState until notify.
class ProductDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant product READ productValue WRITE setProductValue NOTIFY productChanged)
    Q_PROPERTY(CartState* cartState READ cartState WRITE setCartState NOTIFY cartStateChanged)

    Q_PROPERTY(QSizeF minimumSheetSize READ minimumSheetSize CONSTANT)
    Q_PROPERTY(QSizeF idealSheetSize READ idealSheetSize CONSTANT)
    Q_PROPERTY(QSizeF maximumSheetSize READ maximumSheetSize CONSTANT)

    Q_PROPERTY(QStringList sizes READ sizes CONSTANT)
    Q_PROPERTY(QString selectedSize READ selectedSize NOTIFY choicesChanged)
    Q_PROPERTY(int selectedVariantIndex READ selectedVariantIndex NOTIFY choicesChanged)
    Q_PROPERTY(int selectedDesignIndex READ selectedDesignIndex NOTIFY choicesChanged)

    Q_PROPERTY(QStringList designVariants READ designVariants NOTIFY productChanged)
    Q_PROPERTY(QString selectedDesignName READ selectedDesignName NOTIFY choicesChanged)
    Q_PROPERTY(bool hasColorVariants READ hasColorVariants NOTIFY productChanged)
    Q_PROPERTY(QVariantList colorVariants READ colorVariants NOTIFY productChanged)
    Q_PROPERTY(bool hasActiveVariant READ hasActiveVariant NOTIFY choicesChanged)
    Q_PROPERTY(QString activeColorName READ activeColorName NOTIFY choicesChanged)
    Q_PROPERTY(QString resolved3DTexture READ resolved3DTexture NOTIFY resolved3DTextureChanged)
    Q_PROPERTY(bool hasDropSeries READ hasDropSeries NOTIFY productChanged)
    Q_PROPERTY(QString dropSeriesLabel READ dropSeriesLabel NOTIFY productChanged)

public:
    using QObject::QObject;

    const Product& product() const { return m_product; }
    void setProduct(const Product& product);
    QVariant productValue() const { return QVariant::fromValue(m_product); }
    void setProductValue(const QVariant& value);
    CartState* cartState() const { return m_cartState; }
    void setCartState(CartState* state);

    // The sheet's content keeps within these sizes and is centred in the space it is given.
    static QSizeF minimumSheetSize() { return {460, 720}; }
    static QSizeF idealSheetSize() { return {500, 820}; }
    static QSizeF maximumSheetSize() { return {600, 920}; }
    Q_INVOKABLE static QSizeF sheetContentSize(const QSizeF& available);

    QStringList sizes() const;
    QString selectedSize() const { return m_selectedSize; }
    int selectedVariantIndex() const { return m_selectedVariantIndex; }
    int selectedDesignIndex() const { return m_selectedDesignIndex; }

    QStringList designVariants() const;
    QString selectedDesignName() const;
    bool hasColorVariants() const { return m_product.colorVariants.has_value(); }
    QVariantList colorVariants() const { return m_product.colorVariantList(); }
    bool hasActiveVariant() const;
    QString activeColorName() const;
    QString resolved3DTexture() const;
    bool hasDropSeries() const { return m_product.dropSeries.has_value(); }
    QString dropSeriesLabel() const { return m_product.dropSeriesOrEmpty().toUpper(); }

    Q_INVOKABLE void chooseDesign(int index);
    Q_INVOKABLE void chooseColorway(int index);
    Q_INVOKABLE void chooseSize(const QString& size);
    // Saves a drop alert for the chosen size, then dismisses the sheet.
    Q_INVOKABLE void notifyOnDrop();
    // Dismisses the sheet without saving anything.
    Q_INVOKABLE void close();

signals:
    void productChanged();
    void cartStateChanged();
    void choicesChanged();
    void resolved3DTextureChanged();

private:
    void changeChoices(const std::function<void()>& change);

    Product m_product;
    bool m_hasProduct = false;
    QPointer<CartState> m_cartState;
    QString m_selectedSize = QStringLiteral("M");
    int m_selectedVariantIndex = 0;
    int m_selectedDesignIndex = 0;
};
