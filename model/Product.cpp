/*
 * Builds the catalog's value records and converts them for display and for QML. The constructors
 * draw a fresh id and move their arguments into place; a Product takes its optional fields from an
 * Options bundle.
 */
#include "Product.h"

#include <cstdio>

QString formatDollars(double value)
{
    char buffer[64];
    // Two decimals and no thousands separator: 1234.5 becomes $1234.50. Output longer than the
    // buffer is cut, not overrun.
    std::snprintf(buffer, sizeof buffer, "$%.2f", value);
    return QString::fromLatin1(buffer);
}

std::optional<Product> productFromValue(const QVariant& value)
{
    // The type is checked first because value() on a foreign type would return a default Product,
    // which looks like a record but has a null id.
    if (value.metaType() == QMetaType::fromType<Product>())
        return value.value<Product>();
    return std::nullopt;
}

ProductColorVariant::ProductColorVariant(QString colorName, SRGBColor swatchColor, QString videoName,
                                         QString videoExtension, std::optional<QString> texture3DName)
    : texture3DName(std::move(texture3DName))
    , m_id(QUuid::createUuid())
    , m_colorName(std::move(colorName))
    , m_swatchColor(swatchColor)
    , m_videoName(std::move(videoName))
    , m_videoExtension(std::move(videoExtension))
{
}

Product::Product(QString name, double price, QString category, QString imageName, QString fallbackIcon,
                 QString description, Options options)
    : tag(std::move(options.tag))
    , isComingSoon(options.isComingSoon)
    , dropSeries(std::move(options.dropSeries))
    , rotatingVideoName(std::move(options.rotatingVideoName))
    , rotatingVideoExtension(std::move(options.rotatingVideoExtension))
    , heroImageName(std::move(options.heroImageName))
    , colorVariants(std::move(options.colorVariants))
    , texture3DName(std::move(options.texture3DName))
    , materialType(std::move(options.materialType))
    , is3DVerified(options.is3DVerified)
    , m_id(QUuid::createUuid())
    , m_name(std::move(name))
    , m_price(price)
    , m_category(std::move(category))
    , m_imageName(std::move(imageName))
    , m_fallbackIcon(std::move(fallbackIcon))
    , m_description(std::move(description))
{
}

QString Product::formattedPrice() const
{
    return formatDollars(m_price);
}

QVariantList Product::colorVariantList() const
{
    QVariantList list;
    // A missing list and an empty one both reach QML as an empty list.
    if (colorVariants) {
        for (const ProductColorVariant& variant : *colorVariants)
            list.append(QVariant::fromValue(variant));
    }
    return list;
}

// The item draws its own id, while the product inside keeps the id it came with and so still
// equals its catalog record.
CartItem::CartItem(Product product, QString selectedSize, qint64 quantity)
    : selectedSize(std::move(selectedSize))
    , quantity(quantity)
    , m_id(QUuid::createUuid())
    , m_product(std::move(product))
{
}
