#pragma once

#include "Product.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The decisions of the storefront screens, as plain functions of the catalog and of a
// screen's local choices, so that they can be checked without a window.
namespace StoreRules {

// ---- Home ---------------------------------------------------------------------------------

// The six featured product names, in the order the home page shows them.
const QStringList& featuredProductNames();

// For each featured name, the first catalog product with exactly that name; names that
// match nothing are skipped.
QList<Product> homeFeaturedProducts(const QList<Product>& catalog);

// ---- Catalog ------------------------------------------------------------------------------

// The chip labels: "ALL" first, then the seven categories in shelf order.
const QStringList& catalogCategories();
inline const QString kAllCategories = QStringLiteral("ALL");

// True when `text` occurs in `haystack`, ignoring case by the current locale's rules and
// keeping diacritics. Both strings are taken literally (no pattern syntax).
bool containsIgnoringCase(const QString& haystack, const QString& text);

// The catalog products whose name, description or drop series contains `searchText`, in
// catalog order; all of them when the text is empty. The text is not trimmed.
QList<Product> searchedProducts(const QList<Product>& catalog, const QString& searchText);

struct CategorySection {
    QString category;
    QList<Product> products;
};

// One section per category after the first entry of `categories`, in that order, holding
// the searched products of exactly that category; empty sections are left out, and only the
// selected category is considered unless "ALL" is selected.
QList<CategorySection> categorySections(const QList<Product>& catalog, const QStringList& categories,
                                        const QString& selectedCategory, const QString& searchText);

// "1 ITEM", "3 ITEMS", "0 ITEMS".
QString itemCountText(qsizetype count);

// ---- Featured card and detail sheet -------------------------------------------------------

// The colourway at `index`, when the product has colourways and the index is inside the list.
std::optional<ProductColorVariant> activeVariant(const Product& product, int index);
// The active colourway's name, or empty when there is none.
QString activeColorName(const Product& product, int index);

// The texture the featured card's viewer starts with: the active colourway's own texture,
// else the product's (which may be empty).
QString featuredViewerTexture(const Product& product, int variantIndex);

// The identity of the featured card's viewer: the active colourway's name, else "hero-3d-"
// and the product id in upper case. A new identity means a new viewer.
QString featuredViewerIdentity(const Product& product, int variantIndex);

// The design graphics offered for a product (tops, hoodies, everything else).
QStringList designVariants(const Product& product);

// The sizes every product offers.
const QStringList& detailSizes();
inline const QString kDefaultSize = QStringLiteral("M");

// The texture the detail sheet's viewer wears for the chosen colourway and design.
QString resolved3DTexture(const Product& product, int variantIndex, int designIndex);

} // namespace StoreRules
