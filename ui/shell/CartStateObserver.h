#pragma once

#include "CartState.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <initializer_list>

// The base of the shell's controllers: holds the shared state they read and re-announces
// the state's changes that matter to them as one `changed()`, which their derived
// properties notify with.
class CartStateObserver : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(CartState* cartState READ cartState WRITE setCartState NOTIFY cartStateChanged)

public:
    using StateSignal = void (CartState::*)();

    CartState* cartState() const { return m_state; }
    void setCartState(CartState* state);

signals:
    void cartStateChanged();
    void changed();

protected:
    CartStateObserver(std::initializer_list<StateSignal> watched, QObject* parent);

    QPointer<CartState> m_state;

private:
    QList<StateSignal> m_watched;
};
