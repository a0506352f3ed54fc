#pragma once

#include "CartState.h"
#include "LaunchSequence.h"
#include "PreferencesStore.h"
#include "Scheduler.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStringList>

#include <memory>

// Owns what lives as long as the window: the preferences store, the one CartState, the
// launch sequence and the QML engine that shows them. Tests give their own store, arguments
// and clock.
class AppContext {
public:
    explicit AppContext(const QStringList& arguments, std::unique_ptr<PreferencesStore> store = nullptr,
                        Scheduler& scheduler = Scheduler::system());
    ~AppContext();

    bool load();
    CartState& state() { return *m_state; }
    LaunchSequence& launch() { return *m_launch; }
    QQmlApplicationEngine& engine() { return m_engine; }
    // The one window, once loaded.
    QQuickWindow* window() const;

private:
    std::unique_ptr<PreferencesStore> m_store;
    std::unique_ptr<CartState> m_state;
    std::unique_ptr<LaunchSequence> m_launch;
    // Last, so it goes first: nothing in QML outlives the objects it was given.
    QQmlApplicationEngine m_engine;
};
