#pragma once

#include "KeyedListModel.h"
#include "Motion.h"
#include "Product.h"
#include "StoreRules.h"

#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// The products of one shelf, keyed by product id.
class ShelfProductsModel : public KeyedListModel<Product, QUuid> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { ProductRole = Qt::UserRole + 1, ProductIdRole };

    using KeyedListModel::KeyedListModel;
    void setProducts(const QList<Product>& products) { replaceRows(products); }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QUuid keyOf(const Product& product) const override { return product.id(); }
    bool updateKept(Product&, const Product&) override { return false; }
};

// One shelf: its category, its count text and its products.
struct ShelfRow {
    QString category;
    QString countText;
    QList<Product> productList;
    ShelfProductsModel* products = nullptr; // owned by the sections model
};

// The shelves shown, keyed by category.
class CategorySectionsModel : public KeyedListModel<ShelfRow, QString> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { CategoryRole = Qt::UserRole + 1, CountTextRole, ProductsRole };

    using KeyedListModel::KeyedListModel;
    void setSections(const QList<StoreRules::CategorySection>& sections);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const ShelfRow& row) const override { return row.category; }
    bool updateKept(ShelfRow& kept, const ShelfRow& next) override;
    void prepareInserted(ShelfRow& row) override;
    void releaseRemoved(ShelfRow& row) override;
};

// The catalog screen's state: the search text and the chosen category, and the shelves
// they give. Typing changes the shelves at once; a chip change carries the chips' spring,
// which `sectionsMotion` hands to the view's transitions.
class CatalogModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory WRITE setSelectedCategory NOTIFY selectedCategoryChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(QAbstractItemModel* sections READ sections CONSTANT)
    Q_PROPERTY(bool showsEmptyState READ showsEmptyState NOTIFY showsEmptyStateChanged)
    Q_PROPERTY(bool showsClearButton READ showsClearButton NOTIFY searchTextChanged)
    Q_PROPERTY(Motion sectionsMotion READ sectionsMotion NOTIFY sectionsMotionChanged)

public:
    explicit CatalogModel(QObject* parent = nullptr);
    // A catalog of the caller's own, for tests.
    CatalogModel(QList<Product> catalog, QObject* parent = nullptr);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString selectedCategory() const { return m_selectedCategory; }
    void setSelectedCategory(const QString& category);
    QStringList categories() const { return StoreRules::catalogCategories(); }
    CategorySectionsModel* sections() { return &m_sections; }
    bool showsEmptyState() const { return m_sections.rowCount() == 0; }
    bool showsClearButton() const { return !m_searchText.isEmpty(); }
    Motion sectionsMotion() const { return m_sectionsMotion; }

    QList<Product> searchedProducts() const { return StoreRules::searchedProducts(m_catalog, m_searchText); }
    QList<StoreRules::CategorySection> categorySections() const;

    // The chip action: selects `category` under the chips' spring.
    Q_INVOKABLE void chooseCategory(const QString& category);
    // The clear button: empties the search, without animation.
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }

signals:
    void searchTextChanged();
    void selectedCategoryChanged();
    void showsEmptyStateChanged();
    void sectionsMotionChanged();

private:
    void refresh(const Motion& motion);

    QList<Product> m_catalog;
    QString m_searchText;
    QString m_selectedCategory = StoreRules::kAllCategories;
    CategorySectionsModel m_sections;
    Motion m_sectionsMotion;
};
