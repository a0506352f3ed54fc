/*
 * Maps each sheet to a field of the shared state and keeps no presentation flag of its own. Asking
 * reads the field and dismissing clears it, after which the state's signals tell QML. Escape
 * builds on both: it finds the topmost sheet and dismisses it, and turns to the drawer only when
 * no sheet is up.
 */
#include "SheetRouter.h"

SheetRouter::SheetRouter(QObject* parent)
    : CartStateObserver({&CartState::selectedProductChanged,
                         &CartState::isAuthPresentedChanged,
                         &CartState::isCheckoutSuccessPresentedChanged},
                        parent)
{
}

bool SheetRouter::isPresented(Sheet sheet) const
{
    if (!m_state)
        return false;
    switch (sheet) {
    case ProductDetail:
        return m_state->selectedProduct().has_value();
    case Waitlist:
        return m_state->isAuthPresented();
    case CheckoutSuccess:
        return m_state->isCheckoutSuccessPresented();
    case NoSheet:
        break;
    }
    return false;
}

SheetRouter::Sheet SheetRouter::topSheet() const
{
    // Runs against the enum's drawing order, so the first hit is the uppermost: with the product
    // detail and the waitlist both up, the answer is Waitlist.
    for (Sheet sheet : {CheckoutSuccess, Waitlist, ProductDetail}) {
        if (isPresented(sheet))
            return sheet;
    }
    return NoSheet;
}

void SheetRouter::dismiss(Sheet sheet)
{
    if (!m_state)
        return;
    // Dismissal always writes the field back, even when something else already did.
    switch (sheet) {
    case ProductDetail:
        m_state->setSelectedProduct(std::nullopt);
        break;
    case Waitlist:
        m_state->setAuthPresented(false);
        break;
    case CheckoutSuccess:
        m_state->setCheckoutSuccessPresented(false);
        break;
    case NoSheet:
        break;
    }
}

// One call closes one layer, so a sheet over an open drawer takes two presses to clear.
bool SheetRouter::escape()
{
    if (!m_state)
        return false;
    const Sheet top = topSheet();
    if (top != NoSheet) {
        dismiss(top);
        return true;
    }
    if (m_state->isDrawerOpen()) {
        m_state->closeDrawer();
        return true;
    }
    return false;
}
