/*
 * Translates the shared cart state into the drawer's texts and flags, and the drawer's taps into
 * calls on that state. Nothing is cached: the getters read the state afresh, and the signals
 * listed in the constructor decide when QML reads them again. With no state set, the getters
 * answer as for a closed drawer, a signed-out shopper, light mode and no saved items, and the
 * actions do nothing.
 */
#include "DrawerController.h"

#include <algorithm>

// A getter that reads a further field of the state needs that field's signal in this list, or its
// property goes stale in QML. For example, cartItemsChanged keeps countText and hasAlerts current.
DrawerController::DrawerController(QObject* parent)
    : CartStateObserver({&CartState::isDrawerOpenChanged,
                         &CartState::isDarkModeChanged,
                         &CartState::activeScreenChanged,
                         &CartState::isAuthenticatedChanged,
                         &CartState::cartItemsChanged},
                        parent)
{
}

bool DrawerController::isOpen() const
{
    return m_state && m_state->isDrawerOpen();
}

bool DrawerController::isHomeSelected() const
{
    return m_state && m_state->activeScreen() == AppScreen::Hero;
}

bool DrawerController::isCatalogSelected() const
{
    return m_state && m_state->activeScreen() == AppScreen::Catalog;
}

QString DrawerController::waitlistTitle() const
{
    return m_state && m_state->isAuthenticated() ? tr("ON THE WAITLIST") : tr("JOIN THE WAITLIST");
}

QString DrawerController::waitlistIcon() const
{
    return m_state && m_state->isAuthenticated() ? QStringLiteral("person.crop.circle.fill.badge.checkmark")
                                                 : QStringLiteral("person.crop.circle");
}

// Names the mode a tap leads to, not the current one: in dark mode the row reads LIGHT MODE.
// modeIcon follows the same rule.
QString DrawerController::modeTitle() const
{
    return m_state && m_state->isDarkMode() ? tr("LIGHT MODE") : tr("DARK MODE");
}

QString DrawerController::modeIcon() const
{
    return m_state && m_state->isDarkMode() ? QStringLiteral("sun.max.fill") : QStringLiteral("moon.fill");
}

QString DrawerController::countText() const
{
    return tr("%1 SAVED").arg(m_state ? m_state->cartCount() : 0);
}

bool DrawerController::hasAlerts() const
{
    return m_state && !m_state->cartItems().isEmpty();
}

QString DrawerController::confirmTitle() const
{
    return m_state && m_state->isAuthenticated() ? tr("CONFIRM DROP ALERTS") : tr("JOIN TO GET NOTIFIED");
}

void DrawerController::close()
{
    if (m_state)
        m_state->closeDrawer();
}

void DrawerController::goHome()
{
    go(AppScreen::Hero);
}

void DrawerController::goCatalog()
{
    go(AppScreen::Catalog);
}

// Choosing the screen that is already active still closes the drawer, since both calls are made
// regardless.
void DrawerController::go(AppScreen screen)
{
    if (!m_state)
        return;
    // The screen cross-fades under the default animation; the drawer closes under its own spring.
    m_state->withAnimation(Motion::standard(), [&] {
        m_state->setActiveScreen(screen);
        m_state->closeDrawer();
    });
}

void DrawerController::openWaitlist()
{
    if (!m_state)
        return;
    m_state->closeDrawer();
    m_state->setAuthPresented(true);
}

void DrawerController::toggleDarkMode()
{
    if (!m_state)
        return;
    m_state->withAnimation(Motion::standard(), [this] { m_state->setDarkMode(!m_state->isDarkMode()); });
}

// Someone already authenticated gets the success sheet; anyone else gets a toast with the reason
// and then the waitlist sheet. The drawer closes in both cases.
void DrawerController::confirm()
{
    if (!m_state)
        return;
    m_state->closeDrawer();
    if (m_state->isAuthenticated()) {
        m_state->setCheckoutSuccessPresented(true);
    } else {
        m_state->showToast(joinFirstToast());
        m_state->setAuthPresented(true);
    }
}

void DrawerController::removeAlert(const QString& id)
{
    if (m_state)
        m_state->removeFromCart(id);
}

qreal DrawerController::revealOffset(qreal rowTop, qreal rowHeight, qreal offset, qreal viewHeight, qreal contentHeight)
{
    qreal next = offset;
    // A row that ends below the view is lifted until its bottom edge fits: top 120, height 40,
    // view 100 and offset 0 give 160 - 100 = 60.
    if (rowTop + rowHeight > next + viewHeight)
        next = rowTop + rowHeight - viewHeight;
    // Tested second so that the top wins for a row taller than the view: top 200, height 150 and
    // view 100 give 250 above, then 200 here.
    if (rowTop < next)
        next = rowTop;
    // The inner max keeps the upper limit at 0 when the content is shorter than the view;
    // std::clamp needs its low bound not to exceed its high one.
    return std::clamp(next, qreal(0), std::max(qreal(0), contentHeight - viewHeight));
}
