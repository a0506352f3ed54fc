#pragma once

#include "CartState.h"
#include "PreferencesStore.h"

#include <QQmlApplicationEngine>
#include <QStringList>

#include <memory>

// Owns what lives as long as the window: the preferences store, the one CartState and the
// QML engine that shows them.
class AppContext {
public:
    explicit AppContext(const QStringList& arguments, std::unique_ptr<PreferencesStore> store = nullptr);
    ~AppContext();

    bool load();
    CartState& state() { return *m_state; }
    QQmlApplicationEngine& engine() { return m_engine; }

private:
    std::unique_ptr<PreferencesStore> m_store;
    std::unique_ptr<CartState> m_state;
    QQmlApplicationEngine m_engine;
};
