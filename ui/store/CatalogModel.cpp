#include "CatalogModel.h"

#include "ProductsData.h"

// ---- ShelfProductsModel -------------------------------------------------------------------

QVariant ShelfProductsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Product& product = rows().at(index.row());
    switch (role) {
    case ProductRole:
        return QVariant::fromValue(product);
    case ProductIdRole:
        return product.idString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ShelfProductsModel::roleNames() const
{
    return {{ProductRole, "product"}, {ProductIdRole, "productId"}};
}

// ---- CategorySectionsModel ----------------------------------------------------------------

void CategorySectionsModel::setSections(const QList<StoreRules::CategorySection>& sections)
{
    QList<ShelfRow> next;
    for (const StoreRules::CategorySection& section : sections)
        next.append({section.category, StoreRules::itemCountText(section.products.size()), section.products, nullptr});
    replaceRows(next);
}

bool CategorySectionsModel::updateKept(ShelfRow& kept, const ShelfRow& next)
{
    kept.products->setProducts(next.productList);
    kept.productList = next.productList;
    if (kept.countText == next.countText)
        return false;
    kept.countText = next.countText;
    return true;
}

void CategorySectionsModel::prepareInserted(ShelfRow& row)
{
    row.products = new ShelfProductsModel(this);
    row.products->setProducts(row.productList);
}

void CategorySectionsModel::releaseRemoved(ShelfRow& row)
{
    // The shelf's view may still hold the model until its delegate is gone.
    if (row.products)
        row.products->deleteLater();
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
        return QVariant::fromValue(static_cast<QObject*>(row.products));
    default:
        return {};
    }
}

QHash<int, QByteArray> CategorySectionsModel::roleNames() const
{
    return {{CategoryRole, "category"}, {CountTextRole, "countText"}, {ProductsRole, "products"}};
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

void CatalogModel::setSelectedCategory(const QString& category)
{
    if (m_selectedCategory == category)
        return;
    m_selectedCategory = category;
    emit selectedCategoryChanged();
    refresh(Motion::none());
}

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
    if (m_sectionsMotion != motion) {
        m_sectionsMotion = motion;
        emit sectionsMotionChanged();
    }
    const bool wasEmpty = showsEmptyState();
    m_sections.setSections(categorySections());
    if (wasEmpty != showsEmptyState())
        emit showsEmptyStateChanged();
}
