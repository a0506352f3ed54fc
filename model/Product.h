/*
 * Defines the plain value types that carry catalog and cart data between C++ and QML. Constructors
 * give products, variants and cart items a random id, and copying keeps it, so a copy can be
 * traced back to its source. ProductOptions feeds the optional part of a Product at construction.
 * QML reads the types through gadget properties; absent optionals are flattened there to empty
 * strings or lists.
 */
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A colour as the catalog stores it: sRGB components and opacity, each 0…1.
struct SRGBColor {
    // Q_GADGET ends in a private section, so the public label below is needed for the components
    // to stay accessible and for brace initialisation to work.
    Q_GADGET
    QML_VALUE_TYPE(srgbColor)
    Q_PROPERTY(double red MEMBER red)
    Q_PROPERTY(double green MEMBER green)
    Q_PROPERTY(double blue MEMBER blue)
    Q_PROPERTY(double opacity MEMBER opacity)

public:
    double red = 0;
    double green = 0;
    double blue = 0;
    double opacity = 1;

    static SRGBColor white() { return {1, 1, 1, 1}; }
    static SRGBColor black() { return {0, 0, 0, 1}; }
    // Puts one level in the three colour channels: grey(0.5) is {0.5, 0.5, 0.5, 1}. Nothing is
    // clamped, so the caller keeps both values within 0…1.
    static SRGBColor grey(double level, double opacity = 1) { return {level, level, level, opacity}; }

    // Compares the components exactly, without a tolerance.
    friend bool operator==(const SRGBColor&, const SRGBColor&) = default;
};

// One colourway of a product.
class ProductColorVariant {
    Q_GADGET
    QML_VALUE_TYPE(productColorVariant)
    Q_PROPERTY(QString id READ idString CONSTANT)
    Q_PROPERTY(QString colorName READ colorName CONSTANT)
    Q_PROPERTY(SRGBColor swatchColor READ swatchColor CONSTANT)
    Q_PROPERTY(QString videoName READ videoName CONSTANT)
    Q_PROPERTY(QString videoExtension READ videoExtension CONSTANT)
    Q_PROPERTY(QString texture3DName READ texture3DNameOrEmpty CONSTANT)

public:
    // Leaves the id null; the other constructor is the one that draws it.
    ProductColorVariant() = default;
    ProductColorVariant(QString colorName, SRGBColor swatchColor, QString videoName, QString videoExtension,
                        std::optional<QString> texture3DName = std::nullopt);

    QUuid id() const { return m_id; }
    QString idString() const { return m_id.toString(QUuid::WithoutBraces); }
    QString colorName() const { return m_colorName; }
    SRGBColor swatchColor() const { return m_swatchColor; }
    QString videoName() const { return m_videoName; }
    QString videoExtension() const { return m_videoExtension; }

    std::optional<QString> texture3DName;
    // QML gets a plain string, so a missing name and an empty one look the same there. C++ code
    // that must tell them apart reads the optional.
    QString texture3DNameOrEmpty() const { return texture3DName.value_or(QString()); }

    // The comparison includes the id, so two variants built from the same arguments differ, while
    // a copy equals its source until its texture name is changed.
    friend bool operator==(const ProductColorVariant&, const ProductColorVariant&) = default;

private:
    QUuid m_id;
    QString m_colorName;
    SRGBColor m_swatchColor;
    QString m_videoName;
    QString m_videoExtension;
};

// The optional fields of a Product, with their defaults.
struct ProductOptions {
    // These defaults reach a Product through its constructor, so a caller sets just the fields
    // that differ. A default-constructed Product bypasses them and has an empty tag.
    QString tag = QStringLiteral("COMING SOON");
    bool isComingSoon = true;
    std::optional<QString> dropSeries;
    std::optional<QString> rotatingVideoName;
    // Holds a value even when rotatingVideoName is absent, so the name decides whether there is a
    // video, not the extension.
    QString rotatingVideoExtension = QStringLiteral("mov");
    std::optional<QString> heroImageName;
    std::optional<QList<ProductColorVariant>> colorVariants;
    std::optional<QString> texture3DName;
    QString materialType = QStringLiteral("BESPOKE MILLED COTTON");
    bool is3DVerified = true;
};

// One garment or accessory of the collection. Equality is identity: two records are
// equal only when they share an id, which every construction draws anew.
class Product {
    Q_GADGET
    QML_VALUE_TYPE(product)
    Q_PROPERTY(QString id READ idString CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(double price READ price CONSTANT)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString imageName READ imageName CONSTANT)
    Q_PROPERTY(QString fallbackIcon READ fallbackIcon CONSTANT)
    Q_PROPERTY(QString description READ description CONSTANT)
    Q_PROPERTY(QString formattedPrice READ formattedPrice CONSTANT)
    Q_PROPERTY(QString tag MEMBER tag)
    Q_PROPERTY(bool isComingSoon MEMBER isComingSoon)
    Q_PROPERTY(QString dropSeries READ dropSeriesOrEmpty CONSTANT)
    Q_PROPERTY(QString heroImageName READ heroImageNameOrEmpty CONSTANT)
    Q_PROPERTY(QVariantList colorVariants READ colorVariantList CONSTANT)
    Q_PROPERTY(QString texture3DName READ texture3DNameOrEmpty CONSTANT)
    Q_PROPERTY(QString materialType MEMBER materialType)
    Q_PROPERTY(bool is3DVerified MEMBER is3DVerified)

public:
    using Options = ProductOptions;

    Product() = default; // an empty record, only for containers and QVariant
    // Copies of the result share its id; calling this again with the same arguments gives a record
    // that compares unequal.
    Product(QString name, double price, QString category, QString imageName, QString fallbackIcon,
            QString description, Options options = {});

    QUuid id() const { return m_id; }
    QString idString() const { return m_id.toString(QUuid::WithoutBraces); }
    QString name() const { return m_name; }
    double price() const { return m_price; }
    QString category() const { return m_category; }
    QString imageName() const { return m_imageName; }
    QString fallbackIcon() const { return m_fallbackIcon; }
    QString description() const { return m_description; }

    QString formattedPrice() const;

    // Fields that may change after construction.
    QString tag;
    // The initialisers from here on matter for the default constructor; the other one overwrites
    // these fields from its options.
    bool isComingSoon = true;
    std::optional<QString> dropSeries;
    std::optional<QString> rotatingVideoName;
    QString rotatingVideoExtension;
    std::optional<QString> heroImageName;
    std::optional<QList<ProductColorVariant>> colorVariants;
    std::optional<QString> texture3DName;
    QString materialType;
    bool is3DVerified = true;

    QString dropSeriesOrEmpty() const { return dropSeries.value_or(QString()); }
    QString heroImageNameOrEmpty() const { return heroImageName.value_or(QString()); }
    QString texture3DNameOrEmpty() const { return texture3DName.value_or(QString()); }
    QVariantList colorVariantList() const;

    // Other fields are ignored, so a copy with a changed tag still equals its source.
    // Default-constructed products share the null id and therefore equal one another.
    friend bool operator==(const Product& a, const Product& b) { return a.m_id == b.m_id; }

private:
    // Random for each constructed record, so it identifies a product within one run and must not
    // be stored as a lasting key.
    QUuid m_id;
    QString m_name;
    double m_price = 0;
    QString m_category;
    QString m_imageName;
    QString m_fallbackIcon;
    QString m_description;
};

// One saved drop alert: a product in a size, wanted `quantity` times.
class CartItem {
    Q_GADGET
    QML_VALUE_TYPE(cartItem)
    Q_PROPERTY(QString id READ idString CONSTANT)
    Q_PROPERTY(Product product READ product CONSTANT)
    Q_PROPERTY(QString selectedSize MEMBER selectedSize)
    Q_PROPERTY(qint64 quantity MEMBER quantity)
    Q_PROPERTY(double subtotal READ subtotal CONSTANT)

public:
    CartItem() = default;
    CartItem(Product product, QString selectedSize, qint64 quantity);

    // Separate from the product's id, so two items for the same product in different sizes can be
    // told apart.
    QUuid id() const { return m_id; }
    QString idString() const { return m_id.toString(QUuid::WithoutBraces); }
    // The reference is valid as long as this item; copy the product to keep it longer.
    const Product& product() const { return m_product; }
    // Computed on each call, so it follows quantity: a price of 75 with quantity 2 gives 150. The
    // quantity is not range-checked here.
    double subtotal() const { return m_product.price() * double(quantity); }

    QString selectedSize;
    qint64 quantity = 0;

private:
    QUuid m_id;
    // Held by value, so later edits to another copy of the product do not reach this item.
    Product m_product;
};

// The top-level screen of the main window.
namespace AppScreens {
// Gives the namespace a meta-object, which Q_ENUM_NS needs to register the enum for QML.
Q_NAMESPACE
QML_NAMED_ELEMENT(AppScreen)

enum AppScreen { Hero, Catalog };
Q_ENUM_NS(AppScreen)
} // namespace AppScreens
using AppScreen = AppScreens::AppScreen;

// The product a QML value holds, or none when it holds anything else (undefined, null).
std::optional<Product> productFromValue(const QVariant& value);

// Formats money as the C format "$%.2f" does.
QString formatDollars(double value);
