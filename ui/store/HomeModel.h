#pragma once

#include "CartState.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The home page: its featured products, looked up by name in the collection, and its two
// calls to action.
class HomeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList featuredProducts READ featuredProducts CONSTANT)
    Q_PROPERTY(CartState* cartState READ cartState WRITE setCartState NOTIFY cartStateChanged)

public:
    using QObject::QObject;
    QVariantList featuredProducts() const;
    CartState* cartState() const { return m_cartState; }
    void setCartState(CartState* state);

    // "VIEW COLLECTION": to the catalog, cross-faded over 0.3 s.
    Q_INVOKABLE void viewCollection();
    // "DROP WAITLIST": raises the waitlist sheet; the home page stays.
    Q_INVOKABLE void openWaitlist();

signals:
    void cartStateChanged();

private:
    QPointer<CartState> m_cartState;
};
