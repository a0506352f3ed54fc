/*
 * Supplies the text of a waitlist confirmation: a random reference drawn at construction, and an
 * item count and email read from a CartState at each call. Setting the cart state ties its item
 * and email changes to summaryChanged, so that the lines can be read again; without one the count
 * is 0 and the email blank.
 */
#include "CheckoutConfirmation.h"

#include "CartState.h"

#include <QRandomGenerator>

namespace {
// Offsets 0 to 899999 on top of the base give 100000 to 999999, so the number always has six
// digits.
constexpr quint32 kReferenceSpan = 900000;
constexpr quint32 kReferenceBase = 100000;
} // namespace

CheckoutConfirmation::CheckoutConfirmation(QObject* parent)
    : CheckoutConfirmation(nullptr, *QRandomGenerator::system(), parent)
{
}

CheckoutConfirmation::CheckoutConfirmation(CartState* cartState, QRandomGenerator& source, QObject* parent)
    : QObject(parent)
    , m_waitlistRef(drawReference(source))
{
    // Goes through the setter so that a cart state given here is connected like a later one.
    setCartState(cartState);
}

QString CheckoutConfirmation::formatReference(quint32 offset)
{
    // The remainder keeps any offset in range: 900001 becomes 1 and gives "KSTV-100001".
    return QStringLiteral("KSTV-") + QString::number(kReferenceBase + offset % kReferenceSpan);
}

QString CheckoutConfirmation::drawReference(QRandomGenerator& source)
{
    return formatReference(source.bounded(kReferenceSpan));
}

void CheckoutConfirmation::setCartState(CartState* cartState)
{
    if (m_cartState == cartState)
        return;
    // Otherwise the previous cart state would go on triggering summaryChanged.
    if (m_cartState)
        disconnect(m_cartState, nullptr, this, nullptr);
    m_cartState = cartState;
    if (m_cartState) {
        connect(m_cartState, &CartState::cartItemsChanged, this, &CheckoutConfirmation::summaryChanged);
        connect(m_cartState, &CartState::userEmailChanged, this, &CheckoutConfirmation::summaryChanged);
    }
    emit cartStateChanged();
    emit summaryChanged();
}

QString CheckoutConfirmation::referenceLine() const
{
    return tr("WAITLIST REF: %1").arg(m_waitlistRef);
}

QString CheckoutConfirmation::itemsSaved() const
{
    return QString::number(m_cartState ? m_cartState->cartCount() : 0);
}

QString CheckoutConfirmation::notice() const
{
    return tr("We'll email you at %1 the moment these drop.").arg(m_cartState ? m_cartState->userEmail() : QString());
}

void CheckoutConfirmation::returnToShop()
{
    if (!m_cartState)
        return;
    m_cartState->clearCart();
    m_cartState->setCheckoutSuccessPresented(false);
}
