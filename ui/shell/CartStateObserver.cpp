/*
 * Ties a controller to one shared state at a time: a swap drops the old connections, makes the new
 * ones, then announces the swap.
 */
#include "CartStateObserver.h"

CartStateObserver::CartStateObserver(std::initializer_list<StateSignal> watched, QObject* parent)
    : QObject(parent)
    , m_watched(watched)
{
}

void CartStateObserver::setCartState(CartState* state)
{
    if (m_state == state)
        return;
    // Drops every connection from the old state to this object; otherwise it would still fire
    // changed() after the swap.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        for (StateSignal signal : std::as_const(m_watched))
            connect(m_state, signal, this, &CartStateObserver::changed);
    }
    emit cartStateChanged();
    // Derived values may all differ under the new state, so they are announced without waiting for
    // one of its signals.
    emit changed();
}
