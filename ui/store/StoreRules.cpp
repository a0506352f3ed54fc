/*
 * Works out what the storefront screens show from a product or catalog and the indices or text
 * passed in; apart from the current locale and constant lists, the results depend only on the
 * arguments. A search folds case, and its matches are then grouped into category sections. For the
 * viewers, the active colourway is looked up first and a missing one leads to the product's own
 * values. Design names and texture switches are tied by position, so they must be reordered
 * together.
 */
#include "StoreRules.h"

#include <QLocale>

namespace StoreRules {

namespace {

// Locale-aware lower-casing first (Turkish dotted and dotless i, for example), then Unicode
// case folding so that forms such as the final sigma meet; neither removes diacritics.
QString foldCase(const QString& text)
{
    return QLocale().toLower(text).toCaseFolded();
}

// Only the haystack is folded here; `foldedText` must already have gone through foldCase(), which
// lets a search fold its text once for the whole catalog.
bool containsFolded(const QString& haystack, const QString& foldedText)
{
    return foldCase(haystack).contains(foldedText, Qt::CaseSensitive);
}

bool isTop(const Product& product)
{
    // A substring test on the upper-cased category, so both "TOPS" and "Top" count.
    return product.category().toUpper().contains(QLatin1String("TOP"));
}

bool isHoodie(const Product& product)
{
    return product.category().toUpper().contains(QLatin1String("HOODIE"));
}

QString topTexture(int designIndex, bool white)
{
    const QString colour = white ? QStringLiteral("white") : QStringLiteral("black");
    // The cases follow the order of designVariants() for tops: 0 core, 1 varo, 2 stencil, 3
    // woodcut. Index 1 has no case of its own and shares the default with any index out of range.
    switch (designIndex) {
    case 0:
        return QStringLiteral("tex_tee_core_") + colour;
    case 2:
        return QStringLiteral("tex_tee_stencil_") + colour;
    case 3:
        return QStringLiteral("tex_tee_woodcut_") + colour;
    default:
        return QStringLiteral("tex_tee_varo_") + colour;
    }
}

// Every hoodie texture is black, so the colourway plays no part; index 1 and unknown indices give
// brimlow.
QString hoodieTexture(int designIndex)
{
    switch (designIndex) {
    case 0:
        return QStringLiteral("tex_hoodie_core_black");
    case 2:
        return QStringLiteral("tex_hoodie_stencil_black");
    case 3:
        return QStringLiteral("tex_hoodie_woodcut_black");
    default:
        return QStringLiteral("tex_hoodie_brimlow_black");
    }
}

} // namespace

const QStringList& featuredProductNames()
{
    static const QStringList names = {
        QStringLiteral("VARO SERIES BOXY GRAPHIC TEE"),    QStringLiteral("BRIMLOW FRENCH TERRY HOODIE"),
        QStringLiteral("TECHNICAL OVERSIZED BOMBER"),      QStringLiteral("DRIFTMARK MODULAR CARGO TROUSER"),
        QStringLiteral("KESTVANE SCULPTED TRAINER"),       QStringLiteral("VEKTA TACTICAL CROSSBODY BAG"),
    };
    return names;
}

QList<Product> homeFeaturedProducts(const QList<Product>& catalog)
{
    QList<Product> result;
    // Looping over the names rather than the catalog gives the featured order, and at most one
    // product per name even if the catalog repeats it.
    for (const QString& name : featuredProductNames()) {
        const auto match =
            std::find_if(catalog.cbegin(), catalog.cend(), [&](const Product& p) { return p.name() == name; });
        if (match != catalog.cend())
            result.append(*match);
    }
    return result;
}

const QStringList& catalogCategories()
{
    // "ALL" must stay first: when this list is given to categorySections(), index 0 is skipped
    // without being looked at.
    static const QStringList categories = {
        kAllCategories,           QStringLiteral("TOPS"),     QStringLiteral("HOODIES"),
        QStringLiteral("OUTERWEAR"), QStringLiteral("BOTTOMS"), QStringLiteral("FOOTWEAR"),
        QStringLiteral("BAGS"),   QStringLiteral("ACCESSORIES"),
    };
    return categories;
}

bool containsIgnoringCase(const QString& haystack, const QString& text)
{
    return containsFolded(haystack, foldCase(text));
}

QList<Product> searchedProducts(const QList<Product>& catalog, const QString& searchText)
{
    if (searchText.isEmpty())
        return catalog;
    const QString folded = foldCase(searchText);
    QList<Product> result;
    for (const Product& product : catalog) {
        // The drop series is optional and is tested before it is read. A product that matches in
        // several fields is still added once.
        if (containsFolded(product.name(), folded) || containsFolded(product.description(), folded) ||
            (product.dropSeries && containsFolded(*product.dropSeries, folded)))
            result.append(product);
    }
    return result;
}

QList<CategorySection> categorySections(const QList<Product>& catalog, const QStringList& categories,
                                        const QString& selectedCategory, const QString& searchText)
{
    QList<CategorySection> sections;
    if (categories.size() < 2)
        return sections;
    // The search does not depend on the category, so it runs once for all of them.
    const QList<Product> searched = searchedProducts(catalog, searchText);
    // Starts at 1 to pass over the "ALL" entry. With "ALL" selected, the eight entries of
    // catalogCategories() give up to seven sections; with "BAGS" selected, at most one.
    for (qsizetype i = 1; i < categories.size(); ++i) {
        const QString& category = categories[i];
        if (selectedCategory != kAllCategories && selectedCategory != category)
            continue;
        CategorySection section{category, {}};
        for (const Product& product : searched) {
            // An exact, case-sensitive match, unlike the substring tests in isTop() and
            // isHoodie().
            if (product.category() == category)
                section.products.append(product);
        }
        if (!section.products.isEmpty())
            sections.append(std::move(section));
    }
    return sections;
}

QString itemCountText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" ITEM") : QStringLiteral(" ITEMS"));
}

std::optional<ProductColorVariant> activeVariant(const Product& product, int index)
{
    // The optional has to be tested before its size is read. With three colourways, 0 to 2 are
    // accepted, while -1 and 3 give nullopt.
    if (!product.colorVariants || index < 0 || index >= product.colorVariants->size())
        return std::nullopt;
    return product.colorVariants->at(index);
}

QString activeColorName(const Product& product, int index)
{
    const auto variant = activeVariant(product, index);
    return variant ? variant->colorName() : QString();
}

QString featuredViewerTexture(const Product& product, int variantIndex)
{
    const auto variant = activeVariant(product, variantIndex);
    // A colourway need not carry a texture of its own; the product's texture is then used although
    // the colourway is active.
    if (variant && variant->texture3DName)
        return *variant->texture3DName;
    return product.texture3DNameOrEmpty();
}

QString featuredViewerIdentity(const Product& product, int variantIndex)
{
    if (const auto variant = activeVariant(product, variantIndex))
        return variant->colorName();
    return QStringLiteral("hero-3d-") + product.idString().toUpper();
}

QStringList designVariants(const Product& product)
{
    // Tops are tested first, so a category containing both words is treated as a top, here and in
    // resolved3DTexture().
    if (isTop(product))
        return {QStringLiteral("01 CORE"), QStringLiteral("02 VARO"), QStringLiteral("03 STENCIL"),
                QStringLiteral("04 WOODCUT")};
    if (isHoodie(product))
        return {QStringLiteral("01 CORE"), QStringLiteral("02 BRIMLOW"), QStringLiteral("03 STENCIL"),
                QStringLiteral("04 WOODCUT")};
    return {QStringLiteral("01 CORE ARCHIVE"), QStringLiteral("02 TECHNICAL SPEC"),
            QStringLiteral("03 MINIMAL TONAL")};
}

const QStringList& detailSizes()
{
    static const QStringList sizes = {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L"),
                                      QStringLiteral("XL")};
    return sizes;
}

// Tops and hoodies take their texture from the design; other products ignore `designIndex` and
// fall back from the colourway's texture to the product's, then to its image name. A top in a
// colourway named "Off White" with design 2 gives "tex_tee_stencil_white"; a hoodie with design 3
// gives "tex_hoodie_woodcut_black".
QString resolved3DTexture(const Product& product, int variantIndex, int designIndex)
{
    const auto variant = activeVariant(product, variantIndex);
    if (isTop(product)) {
        // An active colourway decides by its name alone, in any case. Only without one is the
        // product's texture name searched, and then for lower-case "white".
        const bool white = variant ? variant->colorName().toUpper().contains(QLatin1String("WHITE"))
                                   : product.texture3DName && product.texture3DName->contains(QLatin1String("white"));
        return topTexture(designIndex, white);
    }
    if (isHoodie(product))
        return hoodieTexture(designIndex);
    if (variant && variant->texture3DName)
        return *variant->texture3DName;
    if (product.texture3DName)
        return *product.texture3DName;
    return product.imageName();
}

} // namespace StoreRules
