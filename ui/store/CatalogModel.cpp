/*
 * Turns the search text and the chosen category into shelves for QML through two nested list
 * models. CatalogModel computes two lists, all shelves with all products and the sections that
 * match, and hands both to the sections model. That model marks each shelf and card as shown or
 * hidden and passes the cards on to a product model per shelf. Rows are matched by key, so a
 * filter change updates flags and texts in place.
 */
#include "CatalogModel.h"

#include "ProductsData.h"

// ---- ShelfProductsModel -------------------------------------------------------------------

QVariant ShelfProductsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ShelfCard& card = rows().at(index.row());
    switch (role) {
    case ProductRole:
        return QVariant::fromValue(card.product);
    case ProductIdRole:
        return card.product.idString();
    case ShownRole:
        return card.shown;
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelfProductsModel::roleNames() const
{
    return {{ProductRole, "product"}, {ProductIdRole, "productId"}, {ShownRole, "shown"}};
}

// Only the shown flag is compared and copied; the kept card's product stays the one it was
// inserted with.
bool ShelfProductsModel::updateKept(ShelfCard& kept, const ShelfCard& next)
{
    if (kept.shown == next.shown)
        return false;
    kept.shown = next.shown;
    return true;
}

// ---- CategorySectionsModel ----------------------------------------------------------------

void CategorySectionsModel::setSections(const QList<StoreRules::CategorySection>& all,
                                        const QList<StoreRules::CategorySection>& sections)
{
    QList<ShelfRow> next;
    for (const StoreRules::CategorySection& shelf : all) {
        // A shelf with no matching section is still added below, only hidden.
        const auto section = std::find_if(sections.cbegin(), sections.cend(), [&](const StoreRules::CategorySection& s) {
            return s.category == shelf.category;
        });
        // Starts as a hidden shelf with the count text for zero; the real count is filled in only
        // when a section was found, since the iterator may not be dereferenced otherwise.
        ShelfRow row{shelf.category, StoreRules::itemCountText(0), section != sections.cend(), {}, nullptr};
        if (row.shown)
            row.countText = StoreRules::itemCountText(section->products.size());
        // Every product gets a card, and the section decides which ones show. A shelf of three
        // with two matches has three cards, one of them hidden, and the count text for two.
        for (const Product& product : shelf.products)
            row.cards.append({product, row.shown && section->products.contains(product)});
        next.append(std::move(row));
    }
    // The new rows carry no product model yet: kept rows go on using theirs, and inserted ones get
    // one in prepareInserted().
    replaceRows(next);
}

int CategorySectionsModel::shownCount() const
{
    return int(std::count_if(rows().cbegin(), rows().cend(), [](const ShelfRow& row) { return row.shown; }));
}

// The cards go to the shelf's existing product model, which deals with their changes itself. The
// result therefore concerns only the row's own count text and shown flag, and is false when just
// the cards differ.
bool CategorySectionsModel::updateKept(ShelfRow& kept, const ShelfRow& next)
{
    kept.products->setCards(next.cards);
    kept.cards = next.cards;
    if (kept.countText == next.countText && kept.shown == next.shown)
        return false;
    kept.countText = next.countText;
    kept.shown = next.shown;
    return true;
}

// The new model is a child of this one, which ties its lifetime to the sections model unless the
// shelf is removed earlier.
void CategorySectionsModel::prepareInserted(ShelfRow& row)
{
    row.products = new ShelfProductsModel(this);
    row.products->setCards(row.cards);
}

void CategorySectionsModel::releaseRemoved(ShelfRow& row)
{
    // The shelf's view may still hold the model until its delegate is gone.
    if (row.products)
        row.products->deleteLater();
    // The row must not keep a pointer to a model that is about to be deleted.
    row.products = nullptr;
}

QVariant CategorySectionsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ShelfRow& row = rows().at(index.row());
    switch (role) {
    case CategoryRole:
        return row.category;
    case CountTextRole:
        return row.countText;
    case ProductsRole:
        // Handed out as a plain QObject pointer, the form in which QML takes an object from a
        // variant.
        return QVariant::fromValue(static_cast<QObject*>(row.products));
    case ShownRole:
        return row.shown;
    default:
        return {};
    }
}

QHash<int, QByteArray> CategorySectionsModel::roleNames() const
{
    return {{CategoryRole, "category"}, {CountTextRole, "countText"}, {ProductsRole, "products"}, {ShownRole, "shown"}};
}

// ---- CatalogModel -------------------------------------------------------------------------

CatalogModel::CatalogModel(QObject* parent)
    : CatalogModel(ProductsData::sampleProducts(), parent)
{
}

CatalogModel::CatalogModel(QList<Product> catalog, QObject* parent)
    : QObject(parent)
    , m_catalog(std::move(catalog))
{
    // The shelves do not exist until this first fill, which must not animate.
    refresh(Motion::none());
}

QList<StoreRules::CategorySection> CatalogModel::categorySections() const
{
    return StoreRules::categorySections(m_catalog, categories(), m_selectedCategory, m_searchText);
}

void CatalogModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    emit searchTextChanged();
    refresh(Motion::none());
}

// The property setter changes the category without animation; chooseCategory() makes the same
// change under a spring.
void CatalogModel::setSelectedCategory(const QString& category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
    refresh(Motion::none());
}

// Each setter refreshes only if its value differs, so a screen that is already fresh does no work.
void CatalogModel::startAfresh()
{
    setSearchText(QString());
    setSelectedCategory(StoreRules::kAllCategories);
}

// Choosing the current category again returns early, so sectionsMotion is not set to the spring
// when no shelf will change.
void CatalogModel::chooseCategory(const QString& category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
    refresh(Motion::spring(0.3, 0.8, 0));
}

void CatalogModel::refresh(const Motion& motion)
{
    // The motion is published before the rows change, so transitions that the change sets off
    // already find the right one.
    if (m_sectionsMotion != motion) {
        m_sectionsMotion = motion;
        emit sectionsMotionChanged();
    }
    // Taken before the update, because showsEmptyState() counts the shown shelves live and the old
    // answer would be lost.
    const bool wasEmpty = showsEmptyState();
    // Every shelf with every product (what the catalog holds), and the sections to show.
    m_sections.setSections(StoreRules::categorySections(m_catalog, categories(), StoreRules::kAllCategories, QString()),
                           categorySections());
    if (wasEmpty != showsEmptyState())
        emit showsEmptyStateChanged();
}
