#pragma once

#include "KeyedListModel.h"
#include "Motion.h"
#include "Product.h"
#include "StoreRules.h"

#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

// One card of a shelf: its product and whether the search lets it show.
struct ShelfCard {
    Product product;
    bool shown = true;
};

// The products of one shelf, keyed by product id. A shelf holds every product of its
// category; the search hides cards rather than removing them, so no card (and no 3D scene)
// is torn down and rebuilt while the shopper types.
class ShelfProductsModel : public KeyedListModel<ShelfCard, QUuid> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { ProductRole = Qt::UserRole + 1, ProductIdRole, ShownRole };

    using KeyedListModel::KeyedListModel;
    void setCards(const QList<ShelfCard>& cards) { replaceRows(cards); }

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QUuid keyOf(const ShelfCard& card) const override { return card.product.id(); }
    bool updateKept(ShelfCard& kept, const ShelfCard& next) override;
};

// One shelf: its category, its count text, whether it shows, and its cards.
struct ShelfRow {
    QString category;
    QString countText;
    bool shown = true;
    QList<ShelfCard> cards;
    ShelfProductsModel* products = nullptr; // owned by the sections model
};

// Every shelf the catalog can show, keyed by category; the ones without a section are
// hidden (see ShelfProductsModel for why nothing is removed).
class CategorySectionsModel : public KeyedListModel<ShelfRow, QString> {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { CategoryRole = Qt::UserRole + 1, CountTextRole, ProductsRole, ShownRole };

    using KeyedListModel::KeyedListModel;
    // `all` lists every shelf with every product; `sections` the ones to show.
    void setSections(const QList<StoreRules::CategorySection>& all, const QList<StoreRules::CategorySection>& sections);
    int shownCount() const;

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
    bool showsEmptyState() const { return m_sections.shownCount() == 0; }
    bool showsClearButton() const { return !m_searchText.isEmpty(); }
    Motion sectionsMotion() const { return m_sectionsMotion; }

    QList<Product> searchedProducts() const { return StoreRules::searchedProducts(m_catalog, m_searchText); }
    QList<StoreRules::CategorySection> categorySections() const;

    // The chip action: selects `category` under the chips' spring.
    Q_INVOKABLE void chooseCategory(const QString& category);
    // The clear button: empties the search, without animation.
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }
    // The screen appears again: its search text and chip start afresh (the screen itself is
    // kept, so its 3D thumbnails are not rebuilt).
    Q_INVOKABLE void startAfresh();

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
