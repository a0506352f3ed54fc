/*
 * Builds the featured list afresh from the sample products on each read, and passes the home
 * page's two actions on to a CartState set from outside; until one is set, both actions do
 * nothing.
 */
#include "HomeModel.h"

#include "ProductsData.h"
#include "StoreRules.h"

QVariantList HomeModel::featuredProducts() const
{
    QVariantList list;
    for (const Product& product : StoreRules::homeFeaturedProducts(ProductsData::sampleProducts()))
        list.append(QVariant::fromValue(product));
    return list;
}

void HomeModel::setCartState(CartState* state)
{
    if (m_cartState == state)
        return;
    m_cartState = state;
    emit cartStateChanged();
}

void HomeModel::viewCollection()
{
    if (m_cartState)
        m_cartState->withAnimation(Motion::easeInOut(0.3), [this] { m_cartState->setActiveScreen(AppScreen::Catalog); });
}

void HomeModel::openWaitlist()
{
    if (m_cartState)
        m_cartState->setAuthPresented(true);
}
