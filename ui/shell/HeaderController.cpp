/*
 * Derives the header's symbols, labels and badge from the shared state, and sends its taps back to
 * that state. The state's signals arrive as changed(), on which QML reads the properties again.
 * The emblem flag is the one value held here, so its setter has to emit changed() itself. Screen
 * and mode changes run inside withAnimation, each with its own motion.
 */
#include "HeaderController.h"

HeaderController::HeaderController(QObject* parent)
    : CartStateObserver({&CartState::isDarkModeChanged,
                         &CartState::isDrawerOpenChanged,
                         &CartState::cartItemsChanged,
                         &CartState::activeScreenChanged},
                        parent)
{
}

void HeaderController::setEmblemAvailable(bool available)
{
    if (m_emblemAvailable == available)
        return;
    m_emblemAvailable = available;
    emit changed();
}

// Shows the mode a tap switches to: the sun while dark, the moon while light or with no state.
QString HeaderController::modeSymbol() const
{
    return m_state && m_state->isDarkMode() ? QStringLiteral("sun.max.fill") : QStringLiteral("moon.fill");
}

QString HeaderController::modeActionName() const
{
    return m_state && m_state->isDarkMode() ? tr("Switch to light mode") : tr("Switch to dark mode");
}

QString HeaderController::drawerActionName() const
{
    // The drawer, once open, covers this button and has its own close button.
    return tr("Open menu");
}

bool HeaderController::showsBadge() const
{
    return m_state && m_state->cartCount() >= 1;
}

// showsBadge() is false without a state, so it also guards the pointer used after it. A count of 0
// gives an empty text, not "0".
QString HeaderController::badgeText() const
{
    return showsBadge() ? QString::number(m_state->cartCount()) : QString();
}

QString HeaderController::alertsActionName() const
{
    return tr("Saved drop alerts, %1").arg(m_state ? m_state->cartCount() : 0);
}

bool HeaderController::isHomeSelected() const
{
    return m_state && m_state->activeScreen() == AppScreen::Hero;
}

bool HeaderController::isCatalogSelected() const
{
    return m_state && m_state->activeScreen() == AppScreen::Catalog;
}

// Goes to the same screen as showHome() but under a different spring, so the two are not
// interchangeable.
void HeaderController::tapWordmark()
{
    if (!m_state)
        return;
    m_state->withAnimation(Motion::spring(0.5, 1.0, 0), [this] { m_state->setActiveScreen(AppScreen::Hero); });
}

// Passes the toggle on with no animation chosen here, unlike the other actions.
void HeaderController::toggleDrawer()
{
    if (m_state)
        m_state->toggleDrawer();
}

void HeaderController::toggleDarkMode()
{
    if (!m_state)
        return;
    m_state->withAnimation(Motion::easeInOut(0.3), [this] { m_state->setDarkMode(!m_state->isDarkMode()); });
}

void HeaderController::showHome()
{
    showScreen(AppScreen::Hero);
}

void HeaderController::showCatalog()
{
    showScreen(AppScreen::Catalog);
}

// Shared by showHome() and showCatalog(), so both screen changes move alike.
void HeaderController::showScreen(AppScreen screen)
{
    if (!m_state)
        return;
    m_state->withAnimation(Motion::spring(0.35, 0.8, 0), [&] { m_state->setActiveScreen(screen); });
}
